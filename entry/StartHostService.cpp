#include "entry/StartHostService.h"

#include "entry/IsServiceRunning.h"
#include "entry/OpenNamedService.h"
#include "entry/ServiceHandle.h"
#include "entry/SleepMilliseconds.h"
#include "entry/StartServiceWithArguments.h"
#include "support/WString.h"

namespace qz::entry {

namespace {

constexpr const wchar_t *kHostServiceName = L"QZZentrixAMQPHost";
constexpr DWORD kStartWaitMilliseconds = 20000;

} // namespace

int32_t StartHostService(const ServiceControl &system) noexcept {
    qz::wyr::WString name;
    if (!qz::wyr::WString::TryCopy(kHostServiceName, name)) {
        return -1;
    }
    // Full access first: a caller who may not have it gets -1 even when the
    // service already runs.
    ServiceHandle manager(system, system.OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    if (!manager.IsOpen()) {
        return -1;
    }
    {
        // Only proves that the service exists.
        ServiceHandle probe(system, nullptr);
        if (!OpenNamedService(system, manager.Get(), name, GENERIC_READ, probe) ||
            !probe.IsOpen()) {
            return -1;
        }
    }
    bool running = false;
    if (!IsServiceRunning(system, name, running)) {
        return -1;
    }
    if (running) {
        return 0;
    }
    {
        ServiceHandle service(system, nullptr);
        if (!OpenNamedService(system, manager.Get(), name, SERVICE_CHANGE_CONFIG, service) ||
            !service.IsOpen()) {
            return -1;
        }
        // A refused change is not looked at: only the final state counts.
        system.ChangeServiceConfigA(service.Get(), SERVICE_NO_CHANGE, SERVICE_AUTO_START,
                                    SERVICE_NO_CHANGE, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr);
    }
    const char *arguments[] = {"-user"};
    if (!StartServiceWithArguments(system, name, 1, arguments)) {
        return -1;
    }
    SleepMilliseconds(system, kStartWaitMilliseconds);
    if (!IsServiceRunning(system, name, running)) {
        return -1;
    }
    return running ? 0 : -1;
}

} // namespace qz::entry
