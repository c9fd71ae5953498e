#pragma once

#include "entry/ServiceControl.h"

namespace qz::entry {

// The real system calls, one to one.
class SystemServiceControl final : public ServiceControl {
public:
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
};

} // namespace qz::entry
