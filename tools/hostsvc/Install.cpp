#include <cstdio>
#include <string>

#include "tools/common/ScHandle.h"
#include "tools/hostsvc/Commands.h"

namespace qz::hostsvc {

namespace {

// The command line parser of the service process takes no escapes, so a
// double quote cannot be passed through.
bool Quotable(const std::string &text) {
    return text.find('"') == std::string::npos;
}

std::string Quoted(const std::string &text) {
    return "\"" + text + "\"";
}

} // namespace

int Install(const char *name, const HostOptions &options) {
    if (!Quotable(name)) {
        std::fputs("qzhostsvc: the name may not contain a double quote\n", stderr);
        return 2;
    }
    char program[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, program, sizeof program);
    if (length == 0 || length >= sizeof program) {
        return Fail("GetModuleFileNameA");
    }
    // The name last, after --, so that a name such as -x is no option.
    std::string command = Quoted(program) + " serve --mode " + HostModeName(options.mode) +
                          " --seconds " + std::to_string(options.seconds);
    if (!options.record.empty()) {
        // The service runs in another directory: pass the full path.
        char record[MAX_PATH];
        length = GetFullPathNameA(options.record.c_str(), sizeof record, record, nullptr);
        if (length == 0 || length >= sizeof record) {
            return Fail("GetFullPathNameA");
        }
        if (!Quotable(record)) {
            std::fputs("qzhostsvc: the record path may not contain a double quote\n", stderr);
            return 2;
        }
        command += " --record " + Quoted(record);
    }
    command += " -- " + Quoted(name);

    ScHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CREATE_SERVICE));
    if (manager.Get() == nullptr) {
        return Fail("OpenSCManagerA");
    }
    ScHandle service(CreateServiceA(manager.Get(), name, name, SERVICE_QUERY_STATUS,
                                    SERVICE_WIN32_OWN_PROCESS, options.startType,
                                    SERVICE_ERROR_NORMAL, command.c_str(), nullptr, nullptr,
                                    nullptr, nullptr, nullptr));
    if (service.Get() == nullptr) {
        return Fail("CreateServiceA");
    }
    return 0;
}

} // namespace qz::hostsvc
