#include "support/throwing/WString.h"

#include <cstring>

#include "support/throwing/ThrowOnFailure.h"
#include "support/throwing/osdep/AnsiToWide.h"

namespace qz::wyr {

WString::WString(const wchar_t *text) {
    ThrowOnFailure(CopyTerminated(text));
}

WString::WString(const WString &other) : TaskWString() {
    ThrowOnFailure(Copy(other.c_str(), other.length()));
}

WString::WString(const char *text)
    : WString(AnsiToWide(text != nullptr ? text : "",
                         text != nullptr ? static_cast<uint32_t>(std::strlen(text)) : 0, "")) {}

} // namespace qz::wyr
