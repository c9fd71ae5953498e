#pragma once

#include <cstdint>

namespace qz::wyr {

// COM task allocator: the block, or null when there is none. Sizes are in bytes.
void *TryTaskAlloc(uint32_t size) noexcept;

} // namespace qz::wyr
