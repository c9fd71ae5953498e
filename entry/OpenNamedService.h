#pragma once

#include <windows.h>

#include "entry/ServiceControl.h"
#include "entry/ServiceHandle.h"
#include "support/WString.h"

namespace qz::entry {

// Opens service `name` through `manager` with `access`, passing the system
// the name's narrow form (system ANSI code page). `service` receives the
// handle, null when the service cannot be opened. Returns false only when the
// name cannot be converted; then nothing was opened.
bool OpenNamedService(const ServiceControl &system, SC_HANDLE manager, const qz::wyr::WString &name,
                      DWORD access, ServiceHandle &service) noexcept;

} // namespace qz::entry
