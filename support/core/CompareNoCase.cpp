/*
 * Maps the result of CompareStringW to -1, 0 or 1.
 */
#include "support/core/CompareNoCase.h"

#include <windows.h>

namespace qz::wyr {

int CompareNoCase(const wchar_t *a, const wchar_t *b) noexcept {
    // The lengths of -1 make Windows read up to each terminator, so null must be replaced first.
    switch (::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a != nullptr ? a : L"", -1,
                             b != nullptr ? b : L"", -1)) {
    case CSTR_LESS_THAN:
        return -1;
    case CSTR_GREATER_THAN:
        return 1;
    default:
        return 0;
    }
}

} // namespace qz::wyr
