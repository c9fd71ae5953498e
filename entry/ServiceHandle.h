#pragma once

#include <windows.h>

#include "entry/ServiceControl.h"

namespace qz::entry {

// The one owner of a Service Control Manager handle (manager or service):
// closes it through `system` when destroyed, unless it is null.
class ServiceHandle {
public:
    ServiceHandle(const ServiceControl &system, SC_HANDLE handle) noexcept
        : system(&system), handle(handle) {}
    ~ServiceHandle() { Close(); }
    ServiceHandle(ServiceHandle &&other) noexcept;
    ServiceHandle &operator=(ServiceHandle &&other) noexcept;
    ServiceHandle(const ServiceHandle &) = delete;
    ServiceHandle &operator=(const ServiceHandle &) = delete;

    SC_HANDLE Get() const noexcept { return handle; }
    bool IsOpen() const noexcept { return handle != nullptr; }

private:
    void Close() noexcept;

    const ServiceControl *system;
    SC_HANDLE handle;
};

} // namespace qz::entry
