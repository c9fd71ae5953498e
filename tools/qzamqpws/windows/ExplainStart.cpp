#include "tools/qzamqpws/windows/ExplainStart.h"

#include "tools/common/ScHandle.h"
#include "tools/common/ServiceNames.h"
#include "tools/common/Win32Error.h"
#include "tools/qzamqpws/windows/HostService.h"

namespace qz::tool {

namespace {

using qz::hostsvc::ScHandle;
using qz::tools::Win32ErrorMessage;
using qz::tools::Win32ErrorText;

// The accesses the start-up call opens the service with, after its first look, in its order.
struct NeededAccess {
    DWORD access;
    const char *purpose;
};
constexpr NeededAccess kNeededAccess[] = {
    {GENERIC_READ, "to look at it"},
    {SERVICE_QUERY_STATUS, "to query its state"},
    {SERVICE_CHANGE_CONFIG, "to change its start type"},
    {SERVICE_START, "to start it"},
};

// With the code that `sc` users know for it, 1060.
std::string NotInstalled() {
    return std::string("the service ") + kHostServiceName + " is not installed (" +
           Win32ErrorText(ERROR_SERVICE_DOES_NOT_EXIST) + ")";
}

std::string ExitCodes(const HostServiceStatus &status) {
    return "Win32 exit code " + std::to_string(status.win32ExitCode) + " (" +
           Win32ErrorMessage(status.win32ExitCode) + "), service-specific exit code " +
           std::to_string(status.serviceExitCode);
}

// A stopped service that never ran: its start request was refused. Asks once more, with the
// DLL's argument, to learn why.
std::string ExplainRefusedStart(SC_HANDLE manager) {
    ScHandle service(OpenServiceA(manager, kHostServiceName, SERVICE_START));
    if (service.Get() == nullptr) {
        return "the service could not be opened to start it (" + Win32ErrorText(GetLastError()) +
               ")";
    }
    const char *arguments[] = {"-user"};
    if (!StartServiceA(service.Get(), 1, arguments)) {
        return "the start was refused (" + Win32ErrorText(GetLastError()) + ")";
    }
    return "the start was refused at first; a second request was accepted just now "
           "(qzamqpws status shows how it goes)";
}

std::string ExplainState(SC_HANDLE manager, const HostServiceStatus &status) {
    if (status.startType == SERVICE_DISABLED) {
        return "the service is disabled and could not be switched to automatic start";
    }
    switch (status.state) {
    case SERVICE_RUNNING:
        return "the service runs now, but did not when the DLL looked";
    case SERVICE_START_PENDING:
        return "the service is still start-pending after the 20-second wait";
    case SERVICE_STOPPED:
        if (status.win32ExitCode == ERROR_SERVICE_NEVER_STARTED) {
            return ExplainRefusedStart(manager);
        }
        return "the service stopped again: " + ExitCodes(status);
    default:
        return std::string("the service is ") + qz::tools::ServiceStateName(status.state);
    }
}

} // namespace

std::string ExplainStartFailure() {
    // The DLL asks for full access before anything else.
    ScHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    if (manager.Get() == nullptr) {
        return "the Service Control Manager could not be opened with full access (" +
               Win32ErrorText(GetLastError()) + ")";
    }
    for (const NeededAccess &needed : kNeededAccess) {
        ScHandle service(OpenServiceA(manager.Get(), kHostServiceName, needed.access));
        if (service.Get() == nullptr) {
            const DWORD error = GetLastError();
            if (error == ERROR_SERVICE_DOES_NOT_EXIST) {
                return NotInstalled();
            }
            return std::string("the service could not be opened ") + needed.purpose + " (" +
                   Win32ErrorText(error) + ")";
        }
    }
    HostServiceStatus status;
    std::string error;
    if (!QueryHostService(status, error)) {
        return error;
    }
    if (!status.installed) {
        return NotInstalled();
    }
    return ExplainState(manager.Get(), status);
}

} // namespace qz::tool
