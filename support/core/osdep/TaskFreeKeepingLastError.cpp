/*
 * Saves the last error around TaskFree, because ThrowOnFailure reads it after the failed
 * conversion's block is gone.
 */
#include "support/core/osdep/TaskFreeKeepingLastError.h"

#include <windows.h>

#include "support/core/TaskFree.h"

namespace qz::wyr::osdep {

void TaskFreeKeepingLastError(void *block) noexcept {
    const DWORD lastError = ::GetLastError();
    TaskFree(block);
    ::SetLastError(lastError);
}

} // namespace qz::wyr::osdep
