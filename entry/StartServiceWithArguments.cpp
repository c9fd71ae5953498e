#include "entry/StartServiceWithArguments.h"

#include "entry/OpenNamedService.h"
#include "entry/ServiceHandle.h"

namespace qz::entry {

StartRequest StartServiceWithArguments(const ServiceControl &system, const qz::wyr::WString &name,
                                       DWORD count, const char **arguments) noexcept {
    const ServiceHandle manager(system,
                                system.OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager.IsOpen()) {
        return StartRequest::kNotSent;
    }
    const std::optional<ServiceHandle> service =
        OpenNamedService(system, manager.Get(), name, SERVICE_START);
    if (!service) {
        return StartRequest::kNameUnconverted;
    }
    if (!service->IsOpen()) {
        return StartRequest::kNotSent;
    }
    system.StartServiceA(service->Get(), count, arguments);
    return StartRequest::kSent;
}

} // namespace qz::entry
