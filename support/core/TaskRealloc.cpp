/*
 * Resizes a COM task block; a null block makes it a fresh allocation.
 */
#include "support/core/TaskRealloc.h"

#include <objbase.h>

namespace qz::wyr {

void *TryTaskRealloc(void *block, uint32_t size) noexcept {
    return ::CoTaskMemRealloc(block, size);
}

} // namespace qz::wyr
