/*
 * Frees task-allocator blocks; TaskText::release passes null for a string without one.
 */
#include "support/core/TaskFree.h"

#include <objbase.h>

namespace qz::wyr {

void TaskFree(void *block) noexcept {
    if (block != nullptr) {
        ::CoTaskMemFree(block);
    }
}

} // namespace qz::wyr
