#pragma once

#include <windows.h>

#include <optional>

#include "entry/ServiceControl.h"
#include "entry/ServiceHandle.h"
#include "support/core/TaskWString.h"

namespace qz::entry {

// Opens service `name` through `manager` with `access`, passing the system
// the name's narrow form (system ANSI code page). Empty when the name cannot
// be converted: then nothing was asked. Otherwise the handle, null when the
// service cannot be opened.
std::optional<ServiceHandle> OpenNamedService(const ServiceControl &system, SC_HANDLE manager,
                                              const qz::wyr::TaskWString &name,
                                              DWORD access) noexcept;

} // namespace qz::entry
