#pragma once

#include <cstdint>

namespace qz::wyr {

// COM task reallocation. TaskRealloc raises BadAllocation on a null result unless size is 0;
// TryTaskRealloc returns the null result instead. On failure the old block stays valid.
void *TaskRealloc(void *block, uint32_t size);
void *TryTaskRealloc(void *block, uint32_t size) noexcept;

} // namespace qz::wyr
