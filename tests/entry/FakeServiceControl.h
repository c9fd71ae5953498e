#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "entry/ServiceControl.h"

// A Service Control Manager with one service, in memory. It answers the
// calls as the situation says and keeps a line for each call, e.g.
// `OpenServiceA(#1, "QZZentrixAMQPHost", 0x80000000) -> #2`, with handles
// numbered #1, #2, ... in the order they were opened. Using a handle that is
// not open, or of the wrong kind, is kept as a fault.
class FakeServiceControl final : public qz::entry::ServiceControl {
public:
    struct Situation {
        DWORD refusedManagerAccess = 0; // OpenSCManagerA fails for this access
        bool installed = true;
        DWORD refusedServiceAccess = 0; // OpenServiceA fails for this access
        bool queryFails = false;
        DWORD stateBeforeStart = SERVICE_STOPPED;
        DWORD stateAfterStart = SERVICE_RUNNING; // once StartServiceA succeeded
        int failingConversion = 0;               // the n-th name conversion fails; 0: none
    };

    explicit FakeServiceControl(const Situation &situation) : situation(situation) {}

    const std::vector<std::string> &Calls() const { return calls; }
    // The calls of one function, e.g. Count("Sleep").
    int Count(const std::string &function) const;
    const std::vector<std::string> &Faults() const { return faults; }
    int OpenHandles() const;
    // Every narrow name that reached OpenServiceA.
    const std::vector<std::string> &ServiceNames() const { return serviceNames; }
    const std::vector<DWORD> &Sleeps() const { return sleeps; }

    SC_HANDLE OpenSCManagerA(const char *machine, const char *database,
                             DWORD access) const noexcept override;
    SC_HANDLE OpenServiceA(SC_HANDLE manager, const char *name,
                           DWORD access) const noexcept override;
    BOOL QueryServiceStatusEx(SC_HANDLE service, SC_STATUS_TYPE level, BYTE *buffer, DWORD size,
                              DWORD *needed) const noexcept override;
    BOOL ChangeServiceConfigA(SC_HANDLE service, DWORD serviceType, DWORD startType,
                              DWORD errorControl, const char *binaryPath,
                              const char *loadOrderGroup, DWORD *tagId, const char *dependencies,
                              const char *startName, const char *password,
                              const char *displayName) const noexcept override;
    BOOL StartServiceA(SC_HANDLE service, DWORD count,
                       const char **arguments) const noexcept override;
    BOOL CloseServiceHandle(SC_HANDLE handle) const noexcept override;
    void Sleep(DWORD milliseconds) const noexcept override;
    bool TryWideToAnsi(const wchar_t *text, uint32_t n, const char *encoding,
                       qz::wyr::TaskString &out) const noexcept override;

private:
    enum class Kind { kManager, kService };
    struct Handle {
        Kind kind;
        bool open;
    };

    SC_HANDLE Open(Kind kind) const;
    // "#n" for the log; a fault unless `handle` is open and of `kind`.
    std::string Use(SC_HANDLE handle, Kind kind, const char *function) const;

    Situation situation;
    mutable std::vector<std::string> calls;
    mutable std::vector<std::string> faults;
    mutable std::vector<std::string> serviceNames;
    mutable std::vector<DWORD> sleeps;
    mutable std::map<uintptr_t, Handle> handles;
    mutable int conversions = 0;
    mutable bool started = false;
};
