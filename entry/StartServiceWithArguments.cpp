#include "entry/StartServiceWithArguments.h"

#include "entry/ServiceConnection.h"

namespace qz::entry {

StartRequest StartServiceWithArguments(const ServiceControl &system,
                                       const qz::wyr::TaskWString &name, DWORD count,
                                       const char **arguments) noexcept {
    const ServiceConnection connection = ConnectToService(system, name, SERVICE_START);
    if (!connection.service) {
        return StartRequest::kNameUnconverted;
    }
    if (!connection.service->IsOpen()) {
        return StartRequest::kNotSent;
    }
    system.StartServiceA(connection.service->Get(), count, arguments);
    return StartRequest::kSent;
}

} // namespace qz::entry
