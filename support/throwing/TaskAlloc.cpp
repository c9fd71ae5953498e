/*
 * Turns a null from TryTaskAlloc into BadAllocation, so a returned block is never null, even for
 * size 0.
 */
#include "support/throwing/TaskAlloc.h"

#include "support/core/TaskAlloc.h"
#include "support/throwing/BadAllocation.h"

namespace qz::wyr {

void *TaskAlloc(uint32_t size) {
    void *block = TryTaskAlloc(size);
    if (block == nullptr) {
        throw BadAllocation();
    }
    return block;
}

} // namespace qz::wyr
