/*
 * Leaves the wait to the given ServiceControl, which decides how the thread sleeps.
 */
#include "entry/SleepMilliseconds.h"

namespace qz::entry {

void SleepMilliseconds(const ServiceControl &system, DWORD milliseconds) noexcept {
    system.Sleep(milliseconds);
}

} // namespace qz::entry
