/*
 * Gets blocks from the COM task allocator, which TaskFree later returns.
 */
#include "support/core/TaskAlloc.h"

#include <objbase.h>

namespace qz::wyr {

void *TryTaskAlloc(uint32_t size) noexcept {
    return ::CoTaskMemAlloc(size);
}

} // namespace qz::wyr
