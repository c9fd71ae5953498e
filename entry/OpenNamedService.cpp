#include "entry/OpenNamedService.h"

namespace qz::entry {

std::optional<ServiceHandle> OpenNamedService(const ServiceControl &system, SC_HANDLE manager,
                                              const qz::wyr::TaskWString &name,
                                              DWORD access) noexcept {
    qz::wyr::TaskString narrow;
    if (!system.TryWideToAnsi(name.c_str(), name.length(), "", narrow)) {
        return std::nullopt;
    }
    return ServiceHandle(system, system.OpenServiceA(manager, narrow.c_str(), access));
}

} // namespace qz::entry
