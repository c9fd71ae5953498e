#pragma once

#include <windows.h>

#include <cstdint>

#include "support/core/TaskString.h"

namespace qz::entry {

// Everything the start-up sequence asks of the system: the Service Control
// Manager calls, the sleep and the conversion of the service name. The DLL
// passes the real calls (SystemServiceControl); tests pass a recording fake.
// Each member has the signature of the call it stands for. The conversion is
// here, although it is no service call, because it is the one step of the
// sequence that can fail without the system refusing anything (memory, code
// page): through the seam a test can fail it at each of the five points the
// name is converted and see what the sequence does then.
class ServiceControl {
public:
    virtual SC_HANDLE OpenSCManagerA(const char *machine, const char *database,
                                     DWORD access) const noexcept = 0;
    virtual SC_HANDLE OpenServiceA(SC_HANDLE manager, const char *name,
                                   DWORD access) const noexcept = 0;
    virtual BOOL QueryServiceStatusEx(SC_HANDLE service, SC_STATUS_TYPE level, BYTE *buffer,
                                      DWORD size, DWORD *needed) const noexcept = 0;
    virtual BOOL ChangeServiceConfigA(SC_HANDLE service, DWORD serviceType, DWORD startType,
                                      DWORD errorControl, const char *binaryPath,
                                      const char *loadOrderGroup, DWORD *tagId,
                                      const char *dependencies, const char *startName,
                                      const char *password,
                                      const char *displayName) const noexcept = 0;
    virtual BOOL StartServiceA(SC_HANDLE service, DWORD count,
                               const char **arguments) const noexcept = 0;
    virtual BOOL CloseServiceHandle(SC_HANDLE handle) const noexcept = 0;
    virtual void Sleep(DWORD milliseconds) const noexcept = 0;
    // As qz::wyr::TryWideToAnsi: false on any failure, `out` released.
    virtual bool TryWideToAnsi(const wchar_t *text, uint32_t n, const char *encoding,
                               qz::wyr::TaskString &out) const noexcept = 0;

protected:
    ~ServiceControl() = default;
};

} // namespace qz::entry
