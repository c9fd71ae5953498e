#include "entry/SystemServiceControl.h"

#include "support/core/osdep/WideToAnsi.h"

namespace qz::entry {

SC_HANDLE SystemServiceControl::OpenSCManagerA(const char *machine, const char *database,
                                               DWORD access) const noexcept {
    // The leading :: is needed: the bare name would find this member first and recurse without
    // end.
    return ::OpenSCManagerA(machine, database, access);
}

SC_HANDLE SystemServiceControl::OpenServiceA(SC_HANDLE manager, const char *name,
                                             DWORD access) const noexcept {
    return ::OpenServiceA(manager, name, access);
}

BOOL SystemServiceControl::QueryServiceStatusEx(SC_HANDLE service, SC_STATUS_TYPE level,
                                                BYTE *buffer, DWORD size,
                                                DWORD *needed) const noexcept {
    // When the buffer is too small, Windows returns FALSE and stores the required byte count in
    // needed.
    return ::QueryServiceStatusEx(service, level, buffer, size, needed);
}

BOOL SystemServiceControl::ChangeServiceConfigA(SC_HANDLE service, DWORD serviceType,
                                                DWORD startType, DWORD errorControl,
                                                const char *binaryPath, const char *loadOrderGroup,
                                                DWORD *tagId, const char *dependencies,
                                                const char *startName, const char *password,
                                                const char *displayName) const noexcept {
    // SERVICE_NO_CHANGE in a numeric argument and null in a pointer argument keep the present
    // setting, which lets StartHostService alter the start type alone.
    return ::ChangeServiceConfigA(service, serviceType, startType, errorControl, binaryPath,
                                  loadOrderGroup, tagId, dependencies, startName, password,
                                  displayName);
}

BOOL SystemServiceControl::StartServiceA(SC_HANDLE service, DWORD count,
                                         const char **arguments) const noexcept {
    // TRUE means the start was accepted, not that the service has reached its running state.
    return ::StartServiceA(service, count, arguments);
}

BOOL SystemServiceControl::CloseServiceHandle(SC_HANDLE handle) const noexcept {
    return ::CloseServiceHandle(handle);
}

void SystemServiceControl::Sleep(DWORD milliseconds) const noexcept {
    ::Sleep(milliseconds);
}

bool SystemServiceControl::TryWideToAnsi(const wchar_t *text, uint32_t n, const char *encoding,
                                         qz::wyr::TaskString &out) const noexcept {
    return qz::wyr::TryWideToAnsi(text, n, encoding, out);
}

} // namespace qz::entry
