#include "entry/IsServiceRunning.h"

#include "entry/OpenNamedService.h"
#include "entry/ServiceHandle.h"

namespace qz::entry {

ServiceState IsServiceRunning(const ServiceControl &system, const qz::wyr::WString &name) noexcept {
    const ServiceHandle manager(system,
                                system.OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager.IsOpen()) {
        return ServiceState::kNotRunning;
    }
    const std::optional<ServiceHandle> service =
        OpenNamedService(system, manager.Get(), name, SERVICE_QUERY_STATUS);
    if (!service) {
        return ServiceState::kNameUnconverted;
    }
    if (!service->IsOpen()) {
        return ServiceState::kNotRunning;
    }
    SERVICE_STATUS_PROCESS status = {};
    DWORD needed = 0;
    const bool running =
        system.QueryServiceStatusEx(service->Get(), SC_STATUS_PROCESS_INFO,
                                    reinterpret_cast<BYTE *>(&status), sizeof status, &needed) &&
        status.dwCurrentState == SERVICE_RUNNING;
    return running ? ServiceState::kRunning : ServiceState::kNotRunning;
}

} // namespace qz::entry
