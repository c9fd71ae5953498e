#pragma once

#include <windows.h>

#include <string>

#include "entry/HostServiceName.h"

namespace qz::tool {

// The service that the DLL's start-up call looks after.
using qz::entry::kHostServiceName;

// What the Service Control Manager says about the host service.
struct HostServiceStatus {
    bool installed = false;
    DWORD state = 0;
    DWORD startType = 0;
    DWORD processId = 0;
    DWORD win32ExitCode = 0;
    DWORD serviceExitCode = 0;
    std::string binaryPath;
};

// Asks the Service Control Manager about the host service, changing nothing. A service that is
// not installed is an answer (installed false); false with `error` saying why when the manager
// or the service cannot be opened for reading or a query fails.
bool QueryHostService(HostServiceStatus &status, std::string &error);

} // namespace qz::tool
