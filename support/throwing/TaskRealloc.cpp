/*
 * Raises only for a nonzero size, since reallocating a block to 0 frees it and gives null without
 * failing.
 */
#include "support/throwing/TaskRealloc.h"

#include "support/core/TaskRealloc.h"
#include "support/throwing/BadAllocation.h"

namespace qz::wyr {

void *TaskRealloc(void *block, uint32_t size) {
    void *moved = TryTaskRealloc(block, size);
    if (moved == nullptr && size > 0) {
        throw BadAllocation();
    }
    return moved;
}

} // namespace qz::wyr
