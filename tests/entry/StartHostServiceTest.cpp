// The start-up sequence against the recording fake: the exact calls, and
// every outcome with its handles, start request and wait.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "entry/StartHostService.h"
#include "tests/entry/FakeServiceControl.h"

namespace {

using Situation = FakeServiceControl::Situation;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The handle numbers show which connection each call went through: #1 is opened first, serves the
// probe and the configuration change, and is closed last, while each query and the start open and
// close their own. The name is converted five times, in the order that the failing-conversion
// cases below count on.
TEST(StartHostService, StartsAStoppedServiceWithExactlyTheseCalls) {
    FakeServiceControl fake(Situation{});
    EXPECT_EQ(qz::entry::StartHostService(fake), 0);
    const char *convert = R"(TryWideToAnsi(L"QZZentrixAMQPHost", 17, "") -> true)";
    // ElementsAre compares the whole log in order, so an added, missing or moved call fails the
    // test. The 36 is the size of SERVICE_STATUS_PROCESS, nine DWORDs.
    EXPECT_THAT(fake.Calls(),
                ElementsAre("OpenSCManagerA(null, null, 0xf003f) -> #1", convert,
                            R"(OpenServiceA(#1, "QZZentrixAMQPHost", 0x80000000) -> #2)",
                            "CloseServiceHandle(#2)",
                            // Not running: the query connection is its own.
                            "OpenSCManagerA(null, null, 0x1) -> #3", convert,
                            R"(OpenServiceA(#3, "QZZentrixAMQPHost", 0x4) -> #4)",
                            "QueryServiceStatusEx(#4, 0, buffer, 36, needed) -> state 1",
                            "CloseServiceHandle(#4)", "CloseServiceHandle(#3)",
                            // Automatic start, through the main connection, nothing else changed.
                            convert, R"(OpenServiceA(#1, "QZZentrixAMQPHost", 0x2) -> #5)",
                            "ChangeServiceConfigA(#5, 0xffffffff, 0x2, 0xffffffff, "
                            "null, null, null, null, null, null, null)",
                            "CloseServiceHandle(#5)",
                            // The start request on a connection of its own.
                            "OpenSCManagerA(null, null, 0x1) -> #6", convert,
                            R"(OpenServiceA(#6, "QZZentrixAMQPHost", 0x10) -> #7)",
                            R"(StartServiceA(#7, 1, {"-user"}))", "CloseServiceHandle(#7)",
                            "CloseServiceHandle(#6)", "Sleep(20000)",
                            // Asked once more; the main connection goes last.
                            "OpenSCManagerA(null, null, 0x1) -> #8", convert,
                            R"(OpenServiceA(#8, "QZZentrixAMQPHost", 0x4) -> #9)",
                            "QueryServiceStatusEx(#9, 0, buffer, 36, needed) -> state 4",
                            "CloseServiceHandle(#9)", "CloseServiceHandle(#8)",
                            "CloseServiceHandle(#1)"));
    EXPECT_THAT(fake.Faults(), IsEmpty());
}

// One row of the table: what the fake is told to do, and what must then be seen from outside. The
// three flags are separate because a sequence can change the configuration without starting, or
// wait without having started.
struct Outcome {
    const char *name;
    Situation situation;
    int32_t result;
    bool changed; // ChangeServiceConfigA called
    bool started; // StartServiceA called
    bool waited;  // the 20-second sleep
};

Situation Running() {
    Situation situation;
    situation.stateBeforeStart = SERVICE_RUNNING;
    return situation;
}

// The second state is only reported once StartServiceA has been reached; if the start is refused,
// the last query still sees the first.
Situation With(DWORD before, DWORD after) {
    Situation situation;
    situation.stateBeforeStart = before;
    situation.stateAfterStart = after;
    return situation;
}

// The state after a start is always running, so a result of -1 comes from the refusal and not from
// a service that would not run.
Situation RefusingManager(DWORD access, DWORD state) {
    Situation situation = With(state, SERVICE_RUNNING);
    situation.refusedManagerAccess = access;
    return situation;
}

// Refuses one exact access mask, which picks out a single step: 0x80000000 the probe, 0x2 the
// configuration change, 0x10 the start.
Situation RefusingService(DWORD access) {
    Situation situation;
    situation.refusedServiceAccess = access;
    return situation;
}

Situation NotInstalled() {
    Situation situation;
    situation.installed = false;
    return situation;
}

// The service can still be opened and started, but no query ever confirms that it runs.
Situation QueryFailing() {
    Situation situation;
    situation.queryFails = true;
    return situation;
}

// The service would run, but the n-th conversion of its name fails.
Situation ConversionFailing(int n) {
    // Numbers count from 1 over the whole sequence: probe, first query, configuration change,
    // start, last query. A failure at 4 therefore comes after the change but before any start or
    // wait.
    Situation situation;
    situation.failingConversion = n;
    return situation;
}

// A refused call and a failed conversion are not treated alike. With connect access refused, both
// queries and the start fail, yet the change goes through the main connection and the wait still
// happens. A failed conversion ends the sequence where it occurs, so number 2 prevents the change,
// although a failed query merely counts as not running. Number 5 gives -1 even though the service
// has been started and would be reported as running.
const Outcome kOutcomes[] = {
    {"FullAccessRefusedEvenWhenRunning", RefusingManager(SC_MANAGER_ALL_ACCESS, SERVICE_RUNNING),
     -1, false, false, false},
    {"NotInstalled", NotInstalled(), -1, false, false, false},
    {"ReadAccessRefused", RefusingService(GENERIC_READ), -1, false, false, false},
    {"AlreadyRunning", Running(), 0, false, false, false},
    {"ConfigChangeRefused", RefusingService(SERVICE_CHANGE_CONFIG), -1, false, false, false},
    {"RunsAfterTheStart", With(SERVICE_STOPPED, SERVICE_RUNNING), 0, true, true, true},
    {"StillStopped", With(SERVICE_STOPPED, SERVICE_STOPPED), -1, true, true, true},
    {"StillStartPending", With(SERVICE_STOPPED, SERVICE_START_PENDING), -1, true, true, true},
    {"StopPendingCountsAsNotRunning", With(SERVICE_STOP_PENDING, SERVICE_RUNNING), 0, true, true,
     true},
    {"StartPendingCountsAsNotRunning", With(SERVICE_START_PENDING, SERVICE_RUNNING), 0, true, true,
     true},
    {"FailedQueryCountsAsNotRunning", QueryFailing(), -1, true, true, true},
    // The start is not examined: the wait and the last query still happen.
    {"StartAccessRefused", RefusingService(SERVICE_START), -1, true, false, true},
    {"ConnectRefused", RefusingManager(SC_MANAGER_CONNECT, SERVICE_STOPPED), -1, true, false, true},
    {"ConversionFailsForTheProbe", ConversionFailing(1), -1, false, false, false},
    {"ConversionFailsForTheFirstQuery", ConversionFailing(2), -1, false, false, false},
    {"ConversionFailsForTheConfigChange", ConversionFailing(3), -1, false, false, false},
    {"ConversionFailsForTheStart", ConversionFailing(4), -1, true, false, false},
    {"ConversionFailsForTheLastQuery", ConversionFailing(5), -1, true, true, true},
};

// Names the case in gtest's messages in place of the object's bytes.
void PrintTo(const Outcome &outcome, std::ostream *out) {
    *out << outcome.name;
}

class StartHostServiceOutcome : public ::testing::TestWithParam<Outcome> {};

// Each row gets a fake of its own, since the started flag, the conversion count and the log carry
// over between calls.
TEST_P(StartHostServiceOutcome, ResultStartWaitAndHandles) {
    const Outcome &outcome = GetParam();
    FakeServiceControl fake(outcome.situation);

    EXPECT_EQ(qz::entry::StartHostService(fake), outcome.result);

    EXPECT_EQ(fake.Count("ChangeServiceConfigA"), outcome.changed ? 1 : 0);
    EXPECT_EQ(fake.Count("StartServiceA"), outcome.started ? 1 : 0);
    if (outcome.waited) {
        // Requires exactly one sleep of exactly this length; two shorter ones adding up to it
        // would fail.
        EXPECT_THAT(fake.Sleeps(), ElementsAre(20000u));
    } else {
        EXPECT_THAT(fake.Sleeps(), IsEmpty());
    }
    // Holds for the failing rows as well: an early exit must close whatever was opened up to then.
    EXPECT_EQ(fake.OpenHandles(), 0);
    EXPECT_THAT(fake.Faults(), IsEmpty());
    // Each also accepts an empty list, which is what rows that never reach OpenServiceA leave,
    // such as a refused main connection.
    EXPECT_THAT(fake.ServiceNames(), Each(std::string("QZZentrixAMQPHost")));
}

INSTANTIATE_TEST_SUITE_P(EveryOutcome, StartHostServiceOutcome, ::testing::ValuesIn(kOutcomes),
                         [](const ::testing::TestParamInfo<Outcome> &info) {
                             // The row's name becomes the last part of the test's name, so it must
                             // be unique in the table and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

} // namespace
