/*
 * Supplies the non-raising copy and case-blind equality by delegation, so both work in code built
 * without exceptions.
 */
#include "support/core/WString.h"

#include "support/core/CompareNoCase.h"

namespace qz::wyr {

bool WString::TryCopy(const wchar_t *text, WString &out) noexcept {
    return TryCopyInto(text, out);
}

bool WString::operator==(const wchar_t *other) const noexcept {
    return CompareNoCase(begin, other) == 0;
}

} // namespace qz::wyr
