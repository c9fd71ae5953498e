// status [--json]: what the Service Control Manager says about the host service, read only.
#include "tools/qzamqpws/commands/Commands.h"

#include "tools/common/ServiceNames.h"
#include "tools/common/Win32Error.h"
#include "tools/qzamqpws/arguments/Arguments.h"
#include "tools/qzamqpws/arguments/Usage.h"
#include "tools/qzamqpws/text/Escape.h"
#include "tools/qzamqpws/text/JsonText.h"
#include "tools/qzamqpws/windows/HostService.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace qz::tool {

namespace {

// Stops after "installed: no", since the remaining fields describe a service that exists.
void PrintText(const HostServiceStatus &status) {
    std::printf("service: %s\n", kHostServiceName);
    std::printf("installed: %s\n", status.installed ? "yes" : "no");
    if (!status.installed) {
        return;
    }
    std::printf("state: %s\n", qz::tools::ServiceStateName(status.state));
    std::printf("start type: %s\n", qz::tools::ServiceStartTypeName(status.startType));
    std::printf("process id: %lu\n", status.processId);
    std::printf("binary path: %s\n", status.binaryPath.c_str());
    std::printf("win32 exit code: %lu (%s)\n", status.win32ExitCode,
                qz::tools::Win32ErrorMessage(status.win32ExitCode).c_str());
    std::printf("service exit code: %lu\n", status.serviceExitCode);
}

// The commas between members sit in the format strings around the WriteJsonMember calls, so a
// member that is added or moved must bring its own. For a service that is not installed the object
// ends right after "installed":false.
void PrintJson(const HostServiceStatus &status) {
    std::fputc('{', stdout);
    WriteJsonMember(stdout, "service", kHostServiceName);
    std::printf(",\"installed\":%s", status.installed ? "true" : "false");
    if (status.installed) {
        // Both names go between the quotes unescaped, which relies on their being plain words
        // without a quote or a backslash.
        std::printf(",\"state\":\"%s\",\"startType\":\"%s\",\"processId\":%lu,",
                    qz::tools::ServiceStateName(status.state),
                    qz::tools::ServiceStartTypeName(status.startType), status.processId);
        // Goes through WriteJsonMember rather than printf because a Windows path holds
        // backslashes, which JSON needs escaped.
        WriteJsonMember(stdout, "binaryPath", status.binaryPath.data(), status.binaryPath.size());
        std::printf(",\"win32ExitCode\":%lu,", status.win32ExitCode);
        // Held in a local so that data() and size() below come from the same string.
        const std::string text = qz::tools::Win32ErrorMessage(status.win32ExitCode);
        WriteJsonMember(stdout, "win32ExitText", text.data(), text.size());
        std::printf(",\"serviceExitCode\":%lu", status.serviceExitCode);
    }
    std::puts("}");
}

} // namespace

int StatusCommand(const std::vector<Argument> &arguments) {
    bool json = false;
    std::vector<const Argument *> operands;
    const int usage = SplitArguments(
        arguments, "status",
        [&json](const char *option, std::vector<const Argument *> &) {
            if (std::strcmp(option, "--json") != 0) {
                return false;
            }
            json = true;
            return true;
        },
        operands);
    if (usage != kRunCommand) {
        return usage;
    }
    if (!operands.empty()) {
        return UsageError("status", "takes no arguments but --json, not ",
                          operands[0]->text.c_str());
    }
    HostServiceStatus status;
    std::string error;
    // A query that fails ends with 2 and prints nothing on stdout; a service that is not installed
    // is an ordinary answer and ends with 1 below.
    if (!QueryHostService(status, error)) {
        std::fprintf(stderr, "qzamqpws: %s\n", error.c_str());
        return 2;
    }
    if (json) {
        PrintJson(status);
    } else {
        PrintText(status);
    }
    // Only a running service gives 0: one that is stopped, paused or still starting gives 1.
    // `installed` is tested first, so the state counts only for a service that exists.
    return status.installed && status.state == SERVICE_RUNNING ? 0 : 1;
}

} // namespace qz::tool
