/*
 * Copies, converts and reassigns narrow text held in a task-allocator block. TryAssign does the
 * work of replacing text and reports failure by result, while assign turns that result into an
 * exception.
 */
#include "support/String.h"

#include <cstring>

#include "support/SafeInteger.h"
#include "support/TaskRealloc.h"
#include "support/ThrowOnFailure.h"
#include "support/WString.h"
#include "support/osdep/WideToAnsi.h"

namespace qz::wyr {

bool String::TryCopy(const char *text, String &out) noexcept {
    return TryCopyInto(text, out);
}

String::String(const String &other) = default;

String::String(const WString &text) : String(WideToAnsi(text.c_str(), text.length(), "")) {}

void String::assign(const char *text, uint32_t n) {
    // A size overflow in TryAssign is also a plain false, so it too is raised as an allocation
    // failure.
    if (!TryAssign(text, n)) {
        ThrowOnFailure(TextStatus::kNoMemory);
    }
}

bool String::TryAssign(const char *text, uint32_t n) noexcept {
    if (text == begin) {
        return true;
    }
    if (text == nullptr) {
        text = "";
        n = 0;
    }
    // Keep the block while the text fills at least half of it.
    const uint32_t oldCapacity = capacity();
    // With capacity 100, n = 50 keeps the block (100 - 50 is not above 50), while n = 49 shrinks
    // it to 50 bytes. Testing n > oldCapacity first keeps the subtraction from wrapping.
    if (begin == nullptr || n > oldCapacity || oldCapacity - n > n) {
        SafeInteger size(n);
        if (!size.TryAdd(1)) {
            return false;
        }
        auto *block = static_cast<char *>(TryTaskRealloc(begin, size.Value()));
        if (block == nullptr) {
            return false;
        }
        begin = block;
        capacityEnd = block + n;
    }
    std::memcpy(begin, text, n);
    end = begin + n;
    *end = '\0';
    return true;
}

} // namespace qz::wyr
