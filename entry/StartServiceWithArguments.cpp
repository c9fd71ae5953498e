#include "entry/StartServiceWithArguments.h"

#include "entry/OpenNamedService.h"
#include "entry/ServiceHandle.h"

namespace qz::entry {

bool StartServiceWithArguments(const ServiceControl &system, const qz::wyr::WString &name,
                               DWORD count, const char **arguments) noexcept {
    ServiceHandle manager(system, system.OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager.IsOpen()) {
        return true;
    }
    ServiceHandle service(system, nullptr);
    if (!OpenNamedService(system, manager.Get(), name, SERVICE_START, service)) {
        return false;
    }
    if (service.IsOpen()) {
        system.StartServiceA(service.Get(), count, arguments);
    }
    return true;
}

} // namespace qz::entry
