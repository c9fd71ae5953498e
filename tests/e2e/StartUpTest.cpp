// The DLL as its caller uses it, against Wine's real Service Control Manager
// with qzhostsvc installed as the host service. Every case needs a Service
// Control Manager of its own: run each alone in a fresh Wine prefix
// (run-in-prefix.sh), never in a shared one.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "qzamqpws.h"
#include "tests/dll/FindExport.h"
#include "tests/dll/StartUpUnderFaults.h"
#include "tests/e2e/HostService.h"
#include "tests/e2e/HostTool.h"
#include "tools/common/Win32Error.h"

namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

const char *const kRecordPath = "C:\\qzhost-record.txt";
// Far below the 20-second wait, far above a few service-control calls.
constexpr double kNoWaitSeconds = 10;

void InstallHost(const std::string &options) {
    ASSERT_EQ(RunHostTool(std::string("install ") + kHostServiceName + " --record " + kRecordPath +
                          " " + options)
                  .code,
              0u);
}

// The argument vector of the host's last start, one element a line.
std::vector<std::string> RecordedArguments() {
    std::vector<std::string> lines;
    std::ifstream record(kRecordPath);
    for (std::string line; std::getline(record, line);) {
        lines.push_back(line);
    }
    return lines;
}

struct Call {
    int result = 1;
    double seconds = 0;
};

Call CallStartExport() {
    Call call;
    HMODULE dll = LoadLibraryA("qzamqpws.dll");
    if (dll == nullptr) {
        ADD_FAILURE() << "LoadLibraryA failed with error " << GetLastError();
        return call;
    }
    auto start = FindExport<QzStartAmqpWebServiceHostFn>(dll, "StartAmqpWebServiceHost_QZ_AMQPWS_");
    if (start == nullptr) {
        ADD_FAILURE() << "the export is missing";
    } else {
        ULONGLONG before = GetTickCount64();
        call.result = start();
        call.seconds = static_cast<double>(GetTickCount64() - before) / 1000;
    }
    FreeLibrary(dll);
    return call;
}

TEST(StartUp, NotInstalled) {
    Call call = CallStartExport();
    EXPECT_EQ(call.result, -1);
    EXPECT_LT(call.seconds, kNoWaitSeconds);
}

TEST(StartUp, AlreadyRunning) {
    InstallHost("");
    StartHostByHand();
    DeleteFileA(kRecordPath);

    Call call = CallStartExport();
    EXPECT_EQ(call.result, 0);
    EXPECT_LT(call.seconds, kNoWaitSeconds);
    EXPECT_EQ(QueryHostService().startType, static_cast<DWORD>(SERVICE_DEMAND_START));
    EXPECT_THAT(RecordedArguments(), IsEmpty()) << "started a second time";
}

// Memory that runs out inside the DLL gives -1 and leaves nothing behind; with memory, 0.
TEST(StartUp, AlreadyRunningWithoutMemory) {
    InstallHost("");
    StartHostByHand();
    EXPECT_GT(ExpectStartUpUnderEveryFault(0), 2);
}

// The tool itself, as the demo uses it.
TEST(HostTool, InstallsReportsAndRemoves) {
    std::string status = std::string("status ") + kHostServiceName;
    EXPECT_NE(RunHostTool(status).code, 0u);

    InstallHost("--start disabled --mode stop-after --seconds 5");
    ToolRun run = RunHostTool(status);
    EXPECT_EQ(run.code, 0u);
    EXPECT_EQ(run.output, "state=stopped start=disabled\r\n");

    EXPECT_EQ(RunHostTool(std::string("remove ") + kHostServiceName).code, 0u);
    EXPECT_NE(RunHostTool(status).code, 0u);
    EXPECT_NE(RunHostTool(std::string("install ") + kHostServiceName + " --mode sideways").code,
              0u);
}

// The tool's status and start, as an operator runs them next to the DLL. status prints one
// "field: value" line a field; these are its fields by name.
std::map<std::string, std::string> StatusFields(const std::string &output) {
    std::map<std::string, std::string> fields;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // Lines end in CR LF, as every cmd.exe tool's do.
        EXPECT_TRUE(!line.empty() && line.back() == '\r') << "no CR LF: " << line;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const size_t colon = line.find(": ");
        EXPECT_NE(colon, std::string::npos) << "not a field: " << line;
        if (colon != std::string::npos) {
            fields[line.substr(0, colon)] = line.substr(colon + 2);
        }
    }
    return fields;
}

ToolRun RunTool(const std::string &arguments) {
    return RunProgram("qzamqpws.exe", arguments);
}

// What start says: "running" alone, or "not running" and its one line on stderr with
// `reason`, and nothing else (both streams end lines in CR LF).
void ExpectStartSays(const ToolRun &run, const char *reason) {
    if (reason == nullptr) {
        EXPECT_EQ(run.code, 0u);
        EXPECT_EQ(run.output, "running\r\n");
        EXPECT_EQ(run.errors, "");
        return;
    }
    EXPECT_EQ(run.code, 1u);
    EXPECT_EQ(run.output, "not running\r\n");
    EXPECT_EQ(run.errors, std::string("qzamqpws: the host does not run: ") + reason + "\r\n");
}

void ExpectStartFails(const std::string &reason) {
    ExpectStartSays(RunTool("start"), reason.c_str());
}

// A stopped host, however it was installed, is switched to automatic start and started with
// -user; the answer is whether it runs after the wait. Each row asks the DLL (on a thread of
// this process) and qzamqpws start (which loads the DLL in a process of its own) within the
// one wait: at once when the second caller cannot change the answer, and once the host's
// first run has ended when it could (a host that runs for a while would be found running).
enum class ToolStarts { kAtOnce, kOnceTheFirstRunEnded };

struct StoppedHost {
    const char *name;
    const char *options;   // for qzhostsvc install
    int result;            // the DLL's
    DWORD state;           // after the calls
    const char *stateWord; // as status names it
    const char *reason;    // start's reason for "not running"; null when it runs
    DWORD win32ExitCode;   // as status shows it afterwards
    DWORD serviceExitCode;
    ToolStarts tool;
};

void PrintTo(const StoppedHost &host, std::ostream *out) {
    *out << host.name << " (install " << host.options << ")";
}

const StoppedHost kStoppedHosts[] = {
    {"DemandStart", "--start demand", 0, SERVICE_RUNNING, "running", nullptr, 0, 0,
     ToolStarts::kAtOnce},
    {"Disabled", "--start disabled", 0, SERVICE_RUNNING, "running", nullptr, 0, 0,
     ToolStarts::kAtOnce},
    {"ExitsAtOnce", "--mode exit", -1, SERVICE_STOPPED, "stopped",
     "the service stopped again: Win32 exit code 1066 (Service-specific error.), "
     "service-specific exit code 1",
     ERROR_SERVICE_SPECIFIC_ERROR, 1, ToolStarts::kAtOnce},
    {"StopsWithinTheWait", "--mode stop-after --seconds 3", -1, SERVICE_STOPPED, "stopped",
     "the service stopped again: Win32 exit code 0 (Success.), service-specific exit code 0", 0, 0,
     ToolStarts::kOnceTheFirstRunEnded},
    {"StartPendingPastTheWait", "--mode pending --seconds 120", -1, SERVICE_START_PENDING,
     "start-pending", "the service is still start-pending after the 20-second wait", 0, 0,
     ToolStarts::kAtOnce},
};

// Until the host has been started (it records its arguments first) and stopped again; at most
// 15 seconds, well within the DLL's wait.
void WaitUntilTheFirstRunEnded() {
    for (int i = 0; i < 150; ++i) {
        if (!RecordedArguments().empty() && QueryHostService().state == SERVICE_STOPPED) {
            return;
        }
        Sleep(100);
    }
    ADD_FAILURE() << "the host did not start and stop again within 15 seconds";
}

class StartUpOfStoppedHost : public ::testing::TestWithParam<StoppedHost> {};

TEST_P(StartUpOfStoppedHost, SwitchesItToAutomaticStartAndStartsItThroughTheDllAndTheTool) {
    const StoppedHost &host = GetParam();
    InstallHost(host.options);
    Call call;
    std::thread dll([&call] { call = CallStartExport(); });
    if (host.tool == ToolStarts::kOnceTheFirstRunEnded) {
        WaitUntilTheFirstRunEnded();
    }
    const ToolRun start = RunTool("start");
    dll.join();

    EXPECT_EQ(call.result, host.result);
    ExpectStartSays(start, host.reason);
    const HostServiceState state = QueryHostService();
    EXPECT_EQ(state.state, host.state);
    EXPECT_EQ(state.startType, static_cast<DWORD>(SERVICE_AUTO_START));
    EXPECT_THAT(RecordedArguments(), ElementsAre(kHostServiceName, "-user"));

    const ToolRun status = RunTool("status");
    EXPECT_EQ(status.code, host.result == 0 ? 0u : 1u) << status.errors;
    auto fields = StatusFields(status.output);
    EXPECT_EQ(fields["state"], host.stateWord);
    EXPECT_EQ(fields["start type"], "auto");
    EXPECT_EQ(fields["process id"] == "0", host.state == SERVICE_STOPPED) << fields["process id"];
    EXPECT_THAT(fields["win32 exit code"], StartsWith(std::to_string(host.win32ExitCode) + " ("));
    EXPECT_EQ(fields["service exit code"], std::to_string(host.serviceExitCode));
}

INSTANTIATE_TEST_SUITE_P(Stopped, StartUpOfStoppedHost, ::testing::ValuesIn(kStoppedHosts),
                         [](const ::testing::TestParamInfo<StoppedHost> &info) {
                             return std::string(info.param.name);
                         });

TEST(Tool, NotInstalled) {
    ToolRun status = RunTool("status");
    EXPECT_EQ(status.code, 1u);
    EXPECT_EQ(status.output, "service: QZZentrixAMQPHost\r\ninstalled: no\r\n");
    EXPECT_EQ(status.errors, "");
    ToolRun json = RunTool("status --json");
    EXPECT_EQ(json.code, 1u);
    EXPECT_EQ(json.output, "{\"service\":\"QZZentrixAMQPHost\",\"installed\":false}\r\n");
    ExpectStartFails("the service QZZentrixAMQPHost is not installed (" +
                     qz::tools::Win32ErrorText(ERROR_SERVICE_DOES_NOT_EXIST) + ")");
}

TEST(Tool, Running) {
    InstallHost("--start demand");
    StartHostByHand();
    ToolRun status = RunTool("status");
    EXPECT_EQ(status.code, 0u) << status.errors;
    auto fields = StatusFields(status.output);
    EXPECT_EQ(fields["service"], kHostServiceName);
    EXPECT_EQ(fields["installed"], "yes");
    EXPECT_EQ(fields["state"], "running");
    EXPECT_EQ(fields["start type"], "demand");
    EXPECT_NE(fields["process id"], "0");
    EXPECT_THAT(fields["binary path"], HasSubstr("qzhostsvc.exe\" serve --mode run"));
    EXPECT_THAT(fields["binary path"], EndsWith(" -- \"QZZentrixAMQPHost\""));
    EXPECT_THAT(fields["win32 exit code"], StartsWith("0 ("));
    EXPECT_EQ(fields["service exit code"], "0");
    EXPECT_EQ(fields.size(), 8u) << status.output;

    ToolRun json = RunTool("status --json");
    EXPECT_EQ(json.code, 0u);
    EXPECT_THAT(json.output, MatchesRegex("\\{\"service\":\"QZZentrixAMQPHost\",\"installed\":true,"
                                          "\"state\":\"running\",\"startType\":\"demand\","
                                          "\"processId\":\\d+,\"binaryPath\":\".*\","
                                          "\"win32ExitCode\":0,\"win32ExitText\":\".*\","
                                          "\"serviceExitCode\":0\\}\r\n"));
    ExpectStartSays(RunTool("start"), nullptr);
}

// Under Wine every caller may reconfigure a service; one marked for deletion (a handle to it
// stays open here) refuses the switch to automatic start, as a locked-down host would.
TEST(Tool, DisabledAndNotReconfigurable) {
    InstallHost("--start disabled");
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT);
    ASSERT_NE(manager, nullptr);
    SC_HANDLE service = OpenServiceA(manager, kHostServiceName, DELETE);
    ASSERT_NE(service, nullptr);
    ASSERT_TRUE(DeleteService(service)) << "error " << GetLastError();

    ToolRun status = RunTool("status");
    EXPECT_EQ(status.code, 1u);
    EXPECT_EQ(StatusFields(status.output)["start type"], "disabled");
    ExpectStartFails("the service is disabled and could not be switched to automatic start");
    CloseServiceHandle(service);
    CloseServiceHandle(manager);
}

// A service whose program is missing: the manager refuses the start, and the reason is the
// Win32 error of a second request.
TEST(Tool, StartRefused) {
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CREATE_SERVICE);
    ASSERT_NE(manager, nullptr);
    SC_HANDLE service =
        CreateServiceA(manager, kHostServiceName, kHostServiceName, SERVICE_QUERY_STATUS,
                       SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL,
                       "C:\\no-such-host.exe", nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(service, nullptr) << "error " << GetLastError();
    CloseServiceHandle(service);
    CloseServiceHandle(manager);
    ToolRun start = RunTool("start");
    EXPECT_EQ(start.code, 1u);
    EXPECT_THAT(start.errors,
                MatchesRegex("qzamqpws: the host does not run: the start was refused \\(error 2: "
                             ".+\\)\r\n"));
    auto fields = StatusFields(RunTool("status").output);
    EXPECT_EQ(fields["state"], "stopped");
    EXPECT_THAT(fields["win32 exit code"], StartsWith("1077 ("));
}

} // namespace
