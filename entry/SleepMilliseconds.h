#pragma once

#include <windows.h>

#include "entry/ServiceControl.h"

namespace qz::entry {

// Blocks the calling thread for `milliseconds`.
void SleepMilliseconds(const ServiceControl &system, DWORD milliseconds) noexcept;

} // namespace qz::entry
