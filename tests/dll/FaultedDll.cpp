#include "tests/dll/FaultedDll.h"

#include <gtest/gtest.h>

#include "tests/dll/AllocationFaults.h"

namespace {

// Generous: a run makes a few dozen allocations.
constexpr long kMaxAllocations = 2000;

struct Run {
    bool loaded = false;
    int32_t result = 0;
    AllocationTally tally;
};

Run CallOnce(const char *required, const std::function<int32_t(HMODULE)> &call,
             AllocationFault fault, long nth) {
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
        ArmAllocationFaults(fault, nth);
        run.result = call(dll);
        run.tally = DisarmAllocationFaults();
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
    const Run plain = CallOnce(required, call, AllocationFault::kNone, 0);
    if (!plain.loaded) {
        return 0;
    }
    EXPECT_EQ(plain.result, expected(plain.tally.events)) << plain.tally.events;

    for (AllocationFault fault : {AllocationFault::kNthOnly, AllocationFault::kFromNth}) {
        for (long nth = 1;; ++nth) {
            if (nth > kMaxAllocations) {
                ADD_FAILURE() << "no end of allocations";
                break;
            }
            const Run run = CallOnce(required, call, fault, nth);
            if (!run.loaded) {
                return 0;
            }
            const AllocationTally &tally = run.tally;
            const std::string trace = (fault == AllocationFault::kFromNth ? "from " : "only ") +
                                      std::to_string(nth) + ": " + tally.events;
            EXPECT_EQ(run.result, expected(tally.events)) << trace;
            EXPECT_EQ(tally.heapOutstanding, 0) << trace;
            EXPECT_EQ(tally.taskOutstanding, 0) << trace;
            EXPECT_EQ(tally.filesOpen, 0) << trace;
            if (tally.asked < nth) {
                EXPECT_EQ(tally.events, plain.tally.events);
                break;
            }
        }
    }
    return plain.tally.asked;
}
