/*
 * Measures one export call without faults, then repeats it under the trials of a fault sweep and
 * checks result, leftovers and event order. CallOnce does the load, redirect, call and unload of a
 * run, while the callable passed to it decides how the faults are armed around the call. The first
 * run's events are the baseline for trials that inject nothing, and its allocation count is what
 * the caller gets back.
 */
#include "tests/dll/FaultedDll.h"

#include <gtest/gtest.h>

#include "tests/common/FaultSweep.h"
#include "tests/dll/AllocationFaults.h"

namespace {

// Generous: a run makes a few dozen allocations.
constexpr long kMaxAllocations = 2000;

struct Run {
    // Stays false when the load or the redirect failed; result and tally then hold only their
    // defaults and must not be checked.
    bool loaded = false;
    int32_t result = 0;
    AllocationTally tally;
};

// Loads the DLL afresh, redirects its imports and calls it; `armed` runs the call with the
// faults armed.
template <class Armed>
Run CallOnce(const char *required, const std::function<int32_t(HMODULE)> &call,
             const ImportFaults &faults, Armed armed) {
    Run run;
    HMODULE dll = LoadLibraryA("qzamqpws.dll");
    if (dll == nullptr) {
        ADD_FAILURE() << "LoadLibraryA failed with error " << GetLastError();
        return run;
    }
    if (!RedirectAllocations(dll, required)) {
        ADD_FAILURE() << "the DLL does not import every function of '" << required << "'";
    } else {
        run.loaded = true;
        run.result = armed([&call, dll] { return call(dll); });
        // Copied before the DLL is unloaded, so that nothing done while unloading can alter it.
        run.tally = faults.Tally();
    }
    FreeLibrary(dll);
    return run;
}

} // namespace

bool AnyAllocationFailed(const std::string &events) {
    return events.find_first_of("HT") != std::string::npos;
}

long CallUnderEveryFault(const char *required, const std::function<int32_t(HMODULE)> &call,
                         const std::function<int32_t(const std::string &events)> &expected) {
    ImportFaults faults;
    const Run plain = CallOnce(required, call, faults, [&faults](const auto &calling) {
        faults.Arm(Fault::kTransient, 0);
        const int32_t result = calling();
        faults.Disarm();
        return result;
    });
    if (!plain.loaded) {
        return 0;
    }
    EXPECT_EQ(plain.result, expected(plain.tally.events)) << plain.tally.events;

    SweepFaults(
        faults,
        [&](FaultTrial &trial) {
            const Run run = CallOnce(required, call, faults, [&trial](const auto &calling) {
                return trial.Armed(calling);
            });
            if (!run.loaded) {
                return;
            }
            const AllocationTally &tally = run.tally;
            EXPECT_EQ(run.result, expected(tally.events)) << tally.events;
            EXPECT_EQ(tally.heapOutstanding, 0) << tally.events;
            EXPECT_EQ(tally.taskOutstanding, 0) << tally.events;
            EXPECT_EQ(tally.filesOpen, 0) << tally.events;
            // No injection means that n lay past the last allocation: if the first run made 3, the
            // trial with n = 4 must repeat its events letter for letter.
            if (!trial.Injected()) {
                EXPECT_EQ(tally.events, plain.tally.events);
            }
        },
        {Fault::kTransient, Fault::kPersistent}, kMaxAllocations);
    return plain.tally.asked;
}
