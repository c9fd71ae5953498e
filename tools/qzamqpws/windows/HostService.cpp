#include "tools/qzamqpws/windows/HostService.h"

#include "tools/common/ScHandle.h"
#include "tools/common/Win32Error.h"

#include <vector>

namespace qz::tool {

namespace {

using qz::hostsvc::ScHandle;
using qz::tools::Win32ErrorText;

bool QueryConfig(SC_HANDLE service, HostServiceStatus &status) {
    // The configuration's strings follow the record: ask for the size first.
    DWORD needed = 0;
    QueryServiceConfigA(service, nullptr, 0, &needed);
    std::vector<BYTE> config(needed < sizeof(QUERY_SERVICE_CONFIGA) ? sizeof(QUERY_SERVICE_CONFIGA)
                                                                    : needed);
    auto *record = reinterpret_cast<QUERY_SERVICE_CONFIGA *>(config.data());
    if (!QueryServiceConfigA(service, record, static_cast<DWORD>(config.size()), &needed)) {
        return false;
    }
    status.startType = record->dwStartType;
    status.binaryPath = record->lpBinaryPathName != nullptr ? record->lpBinaryPathName : "";
    return true;
}

std::string Failed(const char *what) {
    return std::string(what) + " failed (" + Win32ErrorText(GetLastError()) + ")";
}

} // namespace

bool QueryHostService(HostServiceStatus &status, std::string &error) {
    status = HostServiceStatus();
    ScHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (manager.Get() == nullptr) {
        error = "cannot open the Service Control Manager: " + Failed("OpenSCManagerA");
        return false;
    }
    ScHandle service(
        OpenServiceA(manager.Get(), kHostServiceName, SERVICE_QUERY_STATUS | SERVICE_QUERY_CONFIG));
    if (service.Get() == nullptr) {
        if (GetLastError() == ERROR_SERVICE_DOES_NOT_EXIST) {
            return true;
        }
        error = std::string("cannot open the service ") + kHostServiceName + ": " +
                Failed("OpenServiceA");
        return false;
    }
    status.installed = true;
    SERVICE_STATUS_PROCESS process = {};
    DWORD needed = 0;
    if (!QueryServiceStatusEx(service.Get(), SC_STATUS_PROCESS_INFO,
                              reinterpret_cast<BYTE *>(&process), sizeof process, &needed)) {
        error = Failed("QueryServiceStatusEx");
        return false;
    }
    status.state = process.dwCurrentState;
    status.processId = process.dwProcessId;
    status.win32ExitCode = process.dwWin32ExitCode;
    status.serviceExitCode = process.dwServiceSpecificExitCode;
    if (!QueryConfig(service.Get(), status)) {
        error = Failed("QueryServiceConfigA");
        return false;
    }
    return true;
}

} // namespace qz::tool
