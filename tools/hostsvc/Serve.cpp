#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/hostsvc/CommandLine.h"
#include "tools/hostsvc/Commands.h"

namespace qz::hostsvc {

namespace {

// What the control handler and the service thread share; it lives on the
// service thread's stack for as long as the service runs.
struct RunningService {
    SERVICE_STATUS_HANDLE statusHandle = nullptr;
    HANDLE stopEvent = nullptr;
    SERVICE_STATUS status = {};

    void Report(DWORD state, DWORD exitCode = NO_ERROR) {
        status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
        status.dwCurrentState = state;
        status.dwControlsAccepted = state == SERVICE_STOPPED ? 0 : SERVICE_ACCEPT_STOP;
        status.dwWin32ExitCode = exitCode;
        status.dwServiceSpecificExitCode = exitCode == ERROR_SERVICE_SPECIFIC_ERROR ? 1 : 0;
        status.dwCheckPoint = state == SERVICE_START_PENDING ? status.dwCheckPoint + 1 : 0;
        status.dwWaitHint = state == SERVICE_START_PENDING ? 2000 : 0;
        SetServiceStatus(statusHandle, &status);
    }
};

DWORD WINAPI HandleControl(DWORD control, DWORD, void *, void *context) {
    auto *service = static_cast<RunningService *>(context);
    switch (control) {
    case SERVICE_CONTROL_STOP:
    case SERVICE_CONTROL_SHUTDOWN:
        service->Report(SERVICE_STOP_PENDING);
        SetEvent(service->stopEvent);
        return NO_ERROR;
    case SERVICE_CONTROL_INTERROGATE:
        return NO_ERROR;
    }
    return ERROR_CALL_NOT_IMPLEMENTED;
}

// One argument a line, so that a test can compare the vector exactly. False when the file
// could not be written whole.
bool Record(const std::string &path, DWORD argc, char **argv) {
    if (path.empty()) {
        return true;
    }
    FILE *file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        return false;
    }
    for (DWORD i = 0; i < argc; ++i) {
        std::fprintf(file, "%s\n", argv[i]);
    }
    const bool written = std::ferror(file) == 0;
    return std::fclose(file) == 0 && written;
}

// Returns when the stop event is set or `milliseconds` have passed; true if stopped.
bool WaitForStop(const RunningService &service, DWORD milliseconds) {
    return WaitForSingleObject(service.stopEvent, milliseconds) == WAIT_OBJECT_0;
}

void RunAs(RunningService &service, const HostOptions &options) {
    switch (options.mode) {
    case HostMode::kExit:
        service.Report(SERVICE_STOPPED, ERROR_SERVICE_SPECIFIC_ERROR);
        return;
    case HostMode::kPending:
        for (DWORD second = 0; second < options.seconds; ++second) {
            service.Report(SERVICE_START_PENDING);
            if (WaitForStop(service, 1000)) {
                service.Report(SERVICE_STOPPED);
                return;
            }
        }
        break;
    case HostMode::kRun:
    case HostMode::kStopAfter:
        break;
    }
    service.Report(SERVICE_RUNNING);
    WaitForStop(service, options.mode == HostMode::kStopAfter ? options.seconds * 1000 : INFINITE);
    service.Report(SERVICE_STOPPED);
}

void WINAPI ServiceMain(DWORD argc, char **argv) {
    RunningService service;
    service.statusHandle = RegisterServiceCtrlHandlerExA(argv[0], HandleControl, &service);
    if (service.statusHandle == nullptr) {
        return;
    }
    // The options were written into this process's command line at install
    // time: "qzhostsvc serve --mode ... -- NAME".
    CommandLine line;
    const HostOptions &options = line.options;
    service.stopEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (service.stopEvent == nullptr || SplitCommandLine(__argc, __argv, line) != kRunCommand) {
        service.Report(SERVICE_STOPPED, ERROR_INVALID_PARAMETER);
    } else if (!Record(options.record, argc, argv)) {
        // A test reading a short record would blame the wrong side: fail the start instead.
        service.Report(SERVICE_STOPPED, ERROR_WRITE_FAULT);
    } else {
        RunAs(service, options);
    }
    if (service.stopEvent != nullptr) {
        CloseHandle(service.stopEvent);
    }
}

} // namespace

int Serve(const char *name) {
    // The table takes a writable name.
    std::string serviceName(name);
    SERVICE_TABLE_ENTRYA table[] = {{serviceName.data(), ServiceMain}, {nullptr, nullptr}};
    if (!StartServiceCtrlDispatcherA(table)) {
        return Fail("StartServiceCtrlDispatcherA");
    }
    return 0;
}

} // namespace qz::hostsvc
