#pragma once

#include <windows.h>

#include "entry/ServiceControl.h"
#include "support/WString.h"

namespace qz::entry {

// Asks the Service Control Manager to start service `name` with `count`
// narrow `arguments`; whether it agrees is not examined. Opens and closes its
// own manager connection. Returns false only when the name cannot be
// converted; then no start was requested.
bool StartServiceWithArguments(const ServiceControl &system, const qz::wyr::WString &name,
                               DWORD count, const char **arguments) noexcept;

} // namespace qz::entry
