#pragma once

namespace qz::wyr {

// Returns a block to the COM task allocator; a null block is skipped.
void TaskFree(void *block) noexcept;

} // namespace qz::wyr
