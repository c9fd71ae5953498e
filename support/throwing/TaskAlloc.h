#pragma once

#include <cstdint>

namespace qz::wyr {

// COM task allocator that raises BadAllocation on a null result, whatever the size (TryTaskAlloc
// of support/core/TaskAlloc.h returns it instead). Sizes are in bytes.
void *TaskAlloc(uint32_t size);

} // namespace qz::wyr
