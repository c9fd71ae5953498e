/*
 * Reads the last error before freeing the block and restores it afterwards, so cleanup cannot mask
 * it.
 */
#include "support/osdep/TaskFreeKeepingLastError.h"

#include <windows.h>

#include "support/TaskFree.h"

namespace qz::wyr::osdep {

void TaskFreeKeepingLastError(void *block) noexcept {
    const DWORD lastError = ::GetLastError();
    TaskFree(block);
    ::SetLastError(lastError);
}

} // namespace qz::wyr::osdep
