/*
 * Gets blocks from the COM task allocator, the raising form being built on the one that returns
 * null.
 */
#include "support/TaskAlloc.h"

#include <objbase.h>

#include "support/BadAllocation.h"

namespace qz::wyr {

void *TryTaskAlloc(uint32_t size) noexcept {
    return ::CoTaskMemAlloc(size);
}

void *TaskAlloc(uint32_t size) {
    void *block = TryTaskAlloc(size);
    if (block == nullptr) {
        throw BadAllocation();
    }
    return block;
}

} // namespace qz::wyr
