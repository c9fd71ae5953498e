#include "support/throwing/String.h"

#include "support/throwing/ThrowOnFailure.h"
#include "support/throwing/WString.h"
#include "support/throwing/osdep/WideToAnsi.h"

namespace qz::wyr {

String::String(const char *text) {
    ThrowOnFailure(CopyTerminated(text));
}

String::String(const String &other) : TaskString() {
    ThrowOnFailure(Copy(other.c_str(), other.length()));
}

String::String(const WString &text) : String(WideToAnsi(text.c_str(), text.length(), "")) {}

void String::assign(const char *text, uint32_t n) {
    if (!TryAssign(text, n)) {
        ThrowOnFailure(TextStatus::kNoMemory);
    }
}

} // namespace qz::wyr
