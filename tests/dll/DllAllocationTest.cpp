// The DLL in a host whose memory runs out: its own imported allocation functions fail, once or
// from some call on. Each export must still return its failure result, leaving nothing behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/check/TempFolder.h"
#include "tests/common/CheckCases.h"
#include "tests/dll/CheckUnderFaults.h"
#include "tests/dll/StartUpUnderFaults.h"

namespace {

// This program's prefix has no host service: the quick -1 path.
TEST(DllAllocation, StartUpWithoutTheServiceGivesMinusOne) {
    ExpectStartUpUnderEveryFault(-1);
}

TEST(DllAllocation, CheckGivesTheResultOfItsFailureTable) {
    TempFolder folder;
    for (const CheckCase &c : CheckCasesUnderFaults()) {
        SCOPED_TRACE(c.name);
        const long allocations =
            ExpectCheckUnderEveryFault(folder.Write("a.ini", c.bytes), c.decoded, c.undecoded);
        std::printf("%s: %ld allocations, each failed once and from there on\n", c.name,
                    allocations);
        EXPECT_GT(allocations, 5);
    }
}

} // namespace
