#include "support/core/TaskString.h"

#include <cstring>

#include "support/core/CheckedSize.h"
#include "support/core/TaskRealloc.h"

namespace qz::wyr {

bool TaskString::TryCopy(const char *text, TaskString &out) noexcept {
    return TryCopyInto(text, out);
}

bool TaskString::TryAssign(const char *text, uint32_t n) noexcept {
    if (text == begin) {
        return true;
    }
    if (text == nullptr) {
        text = "";
        n = 0;
    }
    // Keep the block while the text fills at least half of it.
    const uint32_t oldCapacity = capacity();
    if (begin == nullptr || n > oldCapacity || oldCapacity - n > n) {
        CheckedSize size(n);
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
