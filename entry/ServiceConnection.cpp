#include "entry/ServiceConnection.h"

#include <utility>

#include "entry/OpenNamedService.h"

namespace qz::entry {

ServiceConnection ConnectToService(const ServiceControl &system, const qz::wyr::TaskWString &name,
                                   DWORD access) noexcept {
    ServiceHandle manager(system, system.OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager.IsOpen()) {
        return {std::move(manager), ServiceHandle(system, nullptr)};
    }
    std::optional<ServiceHandle> service = OpenNamedService(system, manager.Get(), name, access);
    return {std::move(manager), std::move(service)};
}

} // namespace qz::entry
