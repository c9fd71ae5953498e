/*
 * Resizes COM task-allocator blocks, with a raising form built on the one that returns null.
 */
#include "support/TaskRealloc.h"

#include <objbase.h>

#include "support/BadAllocation.h"

namespace qz::wyr {

void *TryTaskRealloc(void *block, uint32_t size) noexcept {
    return ::CoTaskMemRealloc(block, size);
}

void *TaskRealloc(void *block, uint32_t size) {
    void *moved = TryTaskRealloc(block, size);
    // With size 0 a null result means the block was freed, not that memory ran out.
    if (moved == nullptr && size > 0) {
        throw BadAllocation();
    }
    return moved;
}

} // namespace qz::wyr
