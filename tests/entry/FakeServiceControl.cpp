/*
 * Stands in for the Windows service calls in tests, keeping all state in memory and touching no
 * real service. The calls that take a service or manager handle check it against one table that
 * the two opening calls fill; a bad handle is noted as a fault, but the call still goes on to its
 * normal answer. Starting the service sets a flag that later status queries read, so the order of
 * those two decides the reported state. Name conversion alone reaches real code, unless the
 * situation makes that attempt fail.
 */
#include "tests/entry/FakeServiceControl.h"

#include <sstream>

#include "support/core/osdep/WideToAnsi.h"

namespace {

std::string Hex(DWORD value) {
    std::ostringstream text;
    text << "0x" << std::hex << value;
    return text.str();
}

std::string Quoted(const char *text) {
    return text == nullptr ? "null" : "\"" + std::string(text) + "\"";
}

// Logs a fixed name instead of the address, so that the lines are the same on every run and can be
// compared as text.
std::string Pointer(const void *pointer, const char *name) {
    return pointer == nullptr ? "null" : name;
}

std::string HandleName(SC_HANDLE handle) {
    return handle == nullptr ? "null" : "#" + std::to_string(reinterpret_cast<uintptr_t>(handle));
}

} // namespace

int FakeServiceControl::Count(const std::string &function) const {
    int count = 0;
    for (const std::string &call : calls) {
        // The opening parenthesis is part of the comparison, so a name that only begins alike is
        // not counted: Count("Open") compares "Open(" with "OpenS" and adds 0.
        count += call.compare(0, function.size() + 1, function + "(") == 0;
    }
    return count;
}

int FakeServiceControl::OpenHandles() const {
    int count = 0;
    for (const auto &entry : handles) {
        count += entry.second.open;
    }
    return count;
}

SC_HANDLE FakeServiceControl::Open(Kind kind) const {
    // Entries are never erased, so a number is never given out twice. Counting starts at 1 because
    // 0 would be the null handle.
    uintptr_t number = handles.size() + 1;
    handles[number] = Handle{kind, true};
    return reinterpret_cast<SC_HANDLE>(number);
}

// The name is returned even after a fault, so the caller can still log its line. A null handle
// looks up number 0, which is never in the table, and so is a fault.
std::string FakeServiceControl::Use(SC_HANDLE handle, Kind kind, const char *function) const {
    auto found = handles.find(reinterpret_cast<uintptr_t>(handle));
    if (found == handles.end() || !found->second.open || found->second.kind != kind) {
        faults.push_back(std::string(function) + " got " + HandleName(handle) +
                         ", not an open handle of the right kind");
    }
    return HandleName(handle);
}

SC_HANDLE FakeServiceControl::OpenSCManagerA(const char *machine, const char *database,
                                             DWORD access) const noexcept {
    // Only exactly this access value is refused, not values sharing some of its bits. A refused
    // open takes no number.
    SC_HANDLE manager = access == situation.refusedManagerAccess ? nullptr : Open(Kind::kManager);
    calls.push_back("OpenSCManagerA(" + Quoted(machine) + ", " + Quoted(database) + ", " +
                    Hex(access) + ") -> " + HandleName(manager));
    return manager;
}

SC_HANDLE FakeServiceControl::OpenServiceA(SC_HANDLE manager, const char *name,
                                           DWORD access) const noexcept {
    std::string line = "OpenServiceA(" + Use(manager, Kind::kManager, "OpenServiceA") + ", " +
                       Quoted(name) + ", " + Hex(access) + ")";
    // Kept before the outcome is known, so names that fail to open are listed too. The null case
    // is replaced because a std::string cannot be built from null.
    serviceNames.push_back(name == nullptr ? "(null)" : name);
    // The null test must stay ahead of the comparison, which builds a string from the name.
    bool opens = situation.installed && access != situation.refusedServiceAccess &&
                 name != nullptr && std::string(name) == "QZZentrixAMQPHost";
    SC_HANDLE service = opens ? Open(Kind::kService) : nullptr;
    calls.push_back(line + " -> " + HandleName(service));
    return service;
}

BOOL FakeServiceControl::QueryServiceStatusEx(SC_HANDLE service, SC_STATUS_TYPE level, BYTE *buffer,
                                              DWORD size, DWORD *needed) const noexcept {
    std::string line = "QueryServiceStatusEx(" +
                       Use(service, Kind::kService, "QueryServiceStatusEx") + ", " +
                       std::to_string(level) + ", " + Pointer(buffer, "buffer") + ", " +
                       std::to_string(size) + ", " + Pointer(needed, "needed") + ")";
    bool answers = !situation.queryFails && level == SC_STATUS_PROCESS_INFO && buffer != nullptr &&
                   size >= sizeof(SERVICE_STATUS_PROCESS) && needed != nullptr;
    // A refused query leaves the buffer and the needed size unwritten.
    if (!answers) {
        calls.push_back(line + " -> FALSE");
        return FALSE;
    }
    SERVICE_STATUS_PROCESS status = {};
    status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    // There is no state in between: every query after the start reports the same state.
    status.dwCurrentState = started ? situation.stateAfterStart : situation.stateBeforeStart;
    *reinterpret_cast<SERVICE_STATUS_PROCESS *>(buffer) = status;
    *needed = sizeof status;
    calls.push_back(line + " -> state " + std::to_string(status.dwCurrentState));
    return TRUE;
}

BOOL FakeServiceControl::ChangeServiceConfigA(SC_HANDLE service, DWORD serviceType, DWORD startType,
                                              DWORD errorControl, const char *binaryPath,
                                              const char *loadOrderGroup, DWORD *tagId,
                                              const char *dependencies, const char *startName,
                                              const char *password,
                                              const char *displayName) const noexcept {
    calls.push_back("ChangeServiceConfigA(" + Use(service, Kind::kService, "ChangeServiceConfigA") +
                    ", " + Hex(serviceType) + ", " + Hex(startType) + ", " + Hex(errorControl) +
                    ", " + Quoted(binaryPath) + ", " + Quoted(loadOrderGroup) + ", " +
                    Pointer(tagId, "tagId") + ", " + Quoted(dependencies) + ", " +
                    Quoted(startName) + ", " + Quoted(password) + ", " + Quoted(displayName) + ")");
    return TRUE;
}

BOOL FakeServiceControl::StartServiceA(SC_HANDLE service, DWORD count,
                                       const char **arguments) const noexcept {
    // A null array is told apart from an empty one: null gives "null", a count of 0 gives "{}",
    // and "a" followed by null gives {"a", null}.
    std::string vector = "null";
    if (arguments != nullptr) {
        vector = "{";
        for (DWORD i = 0; i < count; ++i) {
            vector += (i == 0 ? "" : ", ") + Quoted(arguments[i]);
        }
        vector += "}";
    }
    calls.push_back("StartServiceA(" + Use(service, Kind::kService, "StartServiceA") + ", " +
                    std::to_string(count) + ", " + vector + ")");
    started = true;
    return TRUE;
}

BOOL FakeServiceControl::CloseServiceHandle(SC_HANDLE handle) const noexcept {
    // Either kind may be closed here, so the kind is not compared. The entry stays in the table as
    // closed, which makes a second close a fault.
    auto found = handles.find(reinterpret_cast<uintptr_t>(handle));
    if (found == handles.end() || !found->second.open) {
        faults.push_back("CloseServiceHandle got " + HandleName(handle) + ", not an open handle");
    } else {
        found->second.open = false;
    }
    calls.push_back("CloseServiceHandle(" + HandleName(handle) + ")");
    return TRUE;
}

void FakeServiceControl::Sleep(DWORD milliseconds) const noexcept {
    // Returns at once without waiting, so polling loops run at full speed.
    calls.push_back("Sleep(" + std::to_string(milliseconds) + ")");
    sleeps.push_back(milliseconds);
}

bool FakeServiceControl::TryWideToAnsi(const wchar_t *text, uint32_t n, const char *encoding,
                                       qz::wyr::TaskString &out) const noexcept {
    std::string shown;
    for (uint32_t i = 0; i < n; ++i) {
        // Characters from 0x80 up become "?" to keep the log plain ASCII; the conversion itself
        // still gets the original text.
        shown += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
    }
    // Counted before comparing, so the first conversion is number 1 and a setting of 0 matches
    // none. With 2, the second call stops here and `out` is not touched.
    bool converts = ++conversions != situation.failingConversion &&
                    qz::wyr::TryWideToAnsi(text, n, encoding, out);
    calls.push_back("TryWideToAnsi(L\"" + shown + "\", " + std::to_string(n) + ", " +
                    Quoted(encoding) + ") -> " + (converts ? "true" : "false"));
    return converts;
}
