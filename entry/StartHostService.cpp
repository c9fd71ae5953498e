#include "entry/StartHostService.h"

#include "entry/HostServiceName.h"
#include "entry/IsServiceRunning.h"
#include "entry/OpenNamedService.h"
#include "entry/ServiceHandle.h"
#include "entry/StartServiceWithArguments.h"
#include "support/core/TaskWString.h"

namespace qz::entry {

namespace {

// The one wait between the start request and the last look at the service.
constexpr DWORD kStartWaitMilliseconds = 20000;

} // namespace

int32_t StartHostService(const ServiceControl &system) noexcept {
    qz::wyr::TaskWString name;
    if (!qz::wyr::TaskWString::TryCopy(kHostServiceNameWide, name)) {
        return -1;
    }
    // Full access first: a caller who may not have it gets -1 even when the
    // service already runs.
    const ServiceHandle manager(system,
                                system.OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    if (!manager.IsOpen()) {
        return -1;
    }
    {
        // Only proves that the service exists.
        const std::optional<ServiceHandle> probe =
            OpenNamedService(system, manager.Get(), name, GENERIC_READ);
        if (!probe || !probe->IsOpen()) {
            return -1;
        }
    }
    const ServiceState before = IsServiceRunning(system, name);
    if (before != ServiceState::kNotRunning) {
        return before == ServiceState::kRunning ? 0 : -1;
    }
    {
        const std::optional<ServiceHandle> service =
            OpenNamedService(system, manager.Get(), name, SERVICE_CHANGE_CONFIG);
        if (!service || !service->IsOpen()) {
            return -1;
        }
        // A refused change is not looked at: only the final state counts.
        system.ChangeServiceConfigA(service->Get(), SERVICE_NO_CHANGE, SERVICE_AUTO_START,
                                    SERVICE_NO_CHANGE, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr);
    }
    const char *arguments[] = {"-user"};
    if (StartServiceWithArguments(system, name, 1, arguments) == StartRequest::kNameUnconverted) {
        return -1;
    }
    // Whether or not the request went out, one wait and one more look: no polling.
    system.Sleep(kStartWaitMilliseconds);
    return IsServiceRunning(system, name) == ServiceState::kRunning ? 0 : -1;
}

} // namespace qz::entry
