#pragma once

#include <cstdint>

namespace qz::wyr {

// COM task allocator. TaskAlloc raises BadAllocation on a null result, whatever the size;
// TryTaskAlloc returns the null result instead. Sizes are in bytes.
void *TaskAlloc(uint32_t size);
void *TryTaskAlloc(uint32_t size) noexcept;

} // namespace qz::wyr
