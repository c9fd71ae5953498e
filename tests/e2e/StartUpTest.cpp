// The DLL as its caller uses it, against Wine's real Service Control Manager
// with qzhostsvc installed as the host service. Every case needs a Service
// Control Manager of its own: run each alone in a fresh Wine prefix
// (run-in-prefix.sh), never in a shared one.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "qzamqpws.h"
#include "tests/dll/FindExport.h"
#include "tests/dll/StartUpUnderFaults.h"
#include "tests/e2e/HostService.h"
#include "tests/e2e/HostTool.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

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

TEST(StartUp, StoppedWithDemandStart) {
    InstallHost("--start demand");
    EXPECT_EQ(CallStartExport().result, 0);
    HostServiceState host = QueryHostService();
    EXPECT_EQ(host.state, static_cast<DWORD>(SERVICE_RUNNING));
    EXPECT_EQ(host.startType, static_cast<DWORD>(SERVICE_AUTO_START));
    EXPECT_THAT(RecordedArguments(), ElementsAre(kHostServiceName, "-user"));
}

TEST(StartUp, Disabled) {
    InstallHost("--start disabled");
    EXPECT_EQ(CallStartExport().result, 0);
    HostServiceState host = QueryHostService();
    EXPECT_EQ(host.state, static_cast<DWORD>(SERVICE_RUNNING));
    EXPECT_EQ(host.startType, static_cast<DWORD>(SERVICE_AUTO_START));
    EXPECT_THAT(RecordedArguments(), ElementsAre(kHostServiceName, "-user"));
}

TEST(StartUp, ExitsAtOnce) {
    InstallHost("--mode exit");
    EXPECT_EQ(CallStartExport().result, -1);
    HostServiceState host = QueryHostService();
    EXPECT_EQ(host.state, static_cast<DWORD>(SERVICE_STOPPED));
    EXPECT_EQ(host.startType, static_cast<DWORD>(SERVICE_AUTO_START));
    EXPECT_THAT(RecordedArguments(), ElementsAre(kHostServiceName, "-user"));
}

TEST(StartUp, StartPendingPastTheWait) {
    InstallHost("--mode pending --seconds 120");
    EXPECT_EQ(CallStartExport().result, -1);
    EXPECT_EQ(QueryHostService().state, static_cast<DWORD>(SERVICE_START_PENDING));
}

TEST(StartUp, StopsWithinTheWait) {
    InstallHost("--mode stop-after --seconds 3");
    EXPECT_EQ(CallStartExport().result, -1);
    EXPECT_EQ(QueryHostService().state, static_cast<DWORD>(SERVICE_STOPPED));
    EXPECT_THAT(RecordedArguments(), ElementsAre(kHostServiceName, "-user"));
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

} // namespace
