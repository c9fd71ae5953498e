/*
 * Builds UTF-16 strings from wide or narrow text and compares them without regard to case.
 */
#include "support/WString.h"

#include <cstring>

#include "support/CompareNoCase.h"
#include "support/ThrowOnFailure.h"
#include "support/osdep/AnsiToWide.h"

namespace qz::wyr {

bool WString::TryCopy(const wchar_t *text, WString &out) noexcept {
    return TryCopyInto(text, out);
}

WString::WString(const WString &other) = default;

WString::WString(const char *text)
    : WString(AnsiToWide(text != nullptr ? text : "",
                         text != nullptr ? static_cast<uint32_t>(std::strlen(text)) : 0, "")) {}

bool WString::operator==(const wchar_t *other) const noexcept {
    // begin is null when there is no block; CompareNoCase takes that as empty, so such a string
    // equals L"".
    return CompareNoCase(begin, other) == 0;
}

} // namespace qz::wyr
