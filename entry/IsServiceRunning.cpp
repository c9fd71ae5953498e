#include "entry/IsServiceRunning.h"

#include "entry/OpenNamedService.h"
#include "entry/ServiceHandle.h"

namespace qz::entry {

bool IsServiceRunning(const ServiceControl &system, const qz::wyr::WString &name,
                      bool &running) noexcept {
    running = false;
    ServiceHandle manager(system, system.OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager.IsOpen()) {
        return true;
    }
    ServiceHandle service(system, nullptr);
    if (!OpenNamedService(system, manager.Get(), name, SERVICE_QUERY_STATUS, service)) {
        return false;
    }
    if (!service.IsOpen()) {
        return true;
    }
    SERVICE_STATUS_PROCESS status = {};
    DWORD needed = 0;
    running =
        system.QueryServiceStatusEx(service.Get(), SC_STATUS_PROCESS_INFO,
                                    reinterpret_cast<BYTE *>(&status), sizeof status, &needed) &&
        status.dwCurrentState == SERVICE_RUNNING;
    return true;
}

} // namespace qz::entry
