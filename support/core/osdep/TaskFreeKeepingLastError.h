#pragma once

namespace qz::wyr::osdep {

// TaskFree that leaves the thread's last error as it was, so that a failed system call can
// still be reported after its buffer is gone.
void TaskFreeKeepingLastError(void *block) noexcept;

} // namespace qz::wyr::osdep
