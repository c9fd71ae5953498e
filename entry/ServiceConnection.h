#pragma once

#include <windows.h>

#include <optional>

#include "entry/ServiceControl.h"
#include "entry/ServiceHandle.h"
#include "support/core/TaskWString.h"

namespace qz::entry {

// A manager connection of one's own and service `name` opened through it: what a query or a
// start request needs. The service closes first, then the connection.
struct ServiceConnection {
    ServiceHandle manager;
    // Empty when the name cannot be converted; otherwise the service's handle, null when it
    // cannot be opened or when the connection failed (the name is then never converted).
    std::optional<ServiceHandle> service;
};

ServiceConnection ConnectToService(const ServiceControl &system, const qz::wyr::TaskWString &name,
                                   DWORD access) noexcept;

} // namespace qz::entry
