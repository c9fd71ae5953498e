#pragma once

#include <cstdint>

namespace qz::wyr {

// COM task reallocation: the moved block, or null, in which case the old block stays valid
// (and with size 0, is gone). Sizes are in bytes.
void *TryTaskRealloc(void *block, uint32_t size) noexcept;

} // namespace qz::wyr
