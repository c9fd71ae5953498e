#include "entry/OpenNamedService.h"

namespace qz::entry {

bool OpenNamedService(const ServiceControl &system, SC_HANDLE manager, const qz::wyr::WString &name,
                      DWORD access, ServiceHandle &service) noexcept {
    qz::wyr::String narrow;
    if (!system.TryWideToAnsi(name.c_str(), name.length(), "", narrow)) {
        return false;
    }
    service = ServiceHandle(system, system.OpenServiceA(manager, narrow.c_str(), access));
    return true;
}

} // namespace qz::entry
