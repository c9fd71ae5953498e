#include "entry/IsServiceRunning.h"

#include "entry/ServiceConnection.h"

namespace qz::entry {

ServiceState IsServiceRunning(const ServiceControl &system,
                              const qz::wyr::TaskWString &name) noexcept {
    const ServiceConnection connection = ConnectToService(system, name, SERVICE_QUERY_STATUS);
    if (!connection.service) {
        return ServiceState::kNameUnconverted;
    }
    SERVICE_STATUS_PROCESS status = {};
    DWORD needed = 0;
    const bool running =
        connection.service->IsOpen() &&
        system.QueryServiceStatusEx(connection.service->Get(), SC_STATUS_PROCESS_INFO,
                                    reinterpret_cast<BYTE *>(&status), sizeof status, &needed) &&
        status.dwCurrentState == SERVICE_RUNNING;
    return running ? ServiceState::kRunning : ServiceState::kNotRunning;
}

} // namespace qz::entry
