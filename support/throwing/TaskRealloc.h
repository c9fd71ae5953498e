#pragma once

#include <cstdint>

namespace qz::wyr {

// COM task reallocation that raises BadAllocation on a null result unless size is 0
// (TryTaskRealloc of support/core/TaskRealloc.h returns it instead). On failure the old block
// stays valid.
void *TaskRealloc(void *block, uint32_t size);

} // namespace qz::wyr
