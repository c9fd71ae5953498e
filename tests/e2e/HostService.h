#pragma once

// The host service as this Wine prefix's Service Control Manager holds it, seen and started the
// way an administrator would, beside the DLL's own calls.

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "entry/HostServiceName.h"

using qz::entry::kHostServiceName;

struct HostServiceState {
    DWORD state = 0;     // 0 when it cannot be queried
    DWORD startType = 0; // 0 when it cannot be queried
};

inline HostServiceState QueryHostService() {
    HostServiceState result;
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT);
    SC_HANDLE service =
        manager == nullptr
            ? nullptr
            : OpenServiceA(manager, kHostServiceName, SERVICE_QUERY_STATUS | SERVICE_QUERY_CONFIG);
    if (service != nullptr) {
        SERVICE_STATUS_PROCESS status = {};
        DWORD needed = 0;
        if (QueryServiceStatusEx(service, SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE *>(&status),
                                 sizeof status, &needed)) {
            result.state = status.dwCurrentState;
        }
        // 8 KB is the most the call ever needs.
        std::vector<BYTE> config(8192);
        auto *record = reinterpret_cast<QUERY_SERVICE_CONFIGA *>(config.data());
        if (QueryServiceConfigA(service, record, static_cast<DWORD>(config.size()), &needed)) {
            result.startType = record->dwStartType;
        }
        CloseServiceHandle(service);
    }
    if (manager != nullptr) {
        CloseServiceHandle(manager);
    }
    return result;
}

// Starts the installed host without arguments and waits (at most 10 seconds) until it runs.
inline void StartHostByHand() {
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT);
    ASSERT_NE(manager, nullptr);
    SC_HANDLE service = OpenServiceA(manager, kHostServiceName, SERVICE_START);
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(StartServiceA(service, 0, nullptr)) << "error " << GetLastError();
    CloseServiceHandle(service);
    CloseServiceHandle(manager);
    for (int i = 0; i < 100 && QueryHostService().state != SERVICE_RUNNING; ++i) {
        Sleep(100);
    }
    ASSERT_EQ(QueryHostService().state, static_cast<DWORD>(SERVICE_RUNNING));
}
