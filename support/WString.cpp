#include "support/WString.h"

#include <cstring>

#include "support/CompareNoCase.h"
#include "support/ThrowOnFailure.h"
#include "support/osdep/AnsiToWide.h"

namespace qz::wyr {

WString::WString(const wchar_t *text) {
    ThrowOnFailure(CopyTerminated(text));
}

WString::WString(const char *text)
    : WString(AnsiToWide(text != nullptr ? text : "",
                         text != nullptr ? static_cast<uint32_t>(std::strlen(text)) : 0, "")) {}

WString::WString(const WString &other) : TaskText() {
    ThrowOnFailure(Copy(other.c_str(), other.length()));
}

bool WString::TryCopy(const wchar_t *text, WString &out) noexcept {
    return TryCopyInto(text, out);
}

WString WString::Adopt(wchar_t *block, uint32_t length, uint32_t capacity) noexcept {
    return Adopted<WString>(block, length, capacity);
}

bool WString::operator==(const wchar_t *other) const noexcept {
    return CompareNoCase(begin, other) == 0;
}

} // namespace qz::wyr
