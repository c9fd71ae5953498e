// The DLL in a host whose memory runs out: its own imported allocation functions fail, once or
// from some call on. Each export must still return its failure result, leaving nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "qzamqpws.h"
#include "tests/check/TempFolder.h"
#include "tests/common/CheckCases.h"
#include "tests/dll/AllocationFaults.h"
#include "tests/dll/CheckUnderFaults.h"
#include "tests/dll/FindExport.h"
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

// The check makes one lookup and lists nothing, so it never sorts: names out of order cost it
// no allocation more than the same names in order (a sort would make its array of keys).
TEST(DllAllocation, CheckAllocatesAlikeWhateverTheOrderOfTheNames) {
    TempFolder folder;
    HMODULE dll = LoadLibraryA("qzamqpws.dll");
    ASSERT_NE(dll, nullptr) << "LoadLibraryA failed with error " << GetLastError();
    auto check = FindExport<QzIsDuplicatedWSForDebugFn>(dll, "IsDuplicatedWSForDebug_QZ_AMQPWS_");
    ImportFaults allocations;
    ASSERT_TRUE(check != nullptr && RedirectAllocations(dll, "hf"));
    auto events = [&](const std::string &bytes) {
        const std::string path = folder.Write("a.ini", bytes);
        allocations.Arm(Fault::kTransient, 0); // counts only
        EXPECT_EQ(check(path.c_str()), 0);
        allocations.Disarm();
        return allocations.Tally().events;
    };
    // Enough names that a sort would go through its keys; the same names and lengths either way.
    auto file = [](bool reversed) {
        std::vector<std::string> sections;
        for (int n = 0; n < 64; ++n) {
            sections.push_back("[Section" + std::to_string(100 + n) + "]\nk=v\n");
        }
        std::string service = "[Service]\n";
        for (int n = 0; n < 64; ++n) {
            service += "Key" + std::to_string(reversed ? 163 - n : 100 + n) + "=v\n";
        }
        service = reversed ? "[Service]\nTags=Production\n" + service.substr(10)
                           : service + "Tags=Production\n";
        sections.push_back(service);
        if (reversed) {
            std::reverse(sections.begin(), sections.end());
        }
        std::string text;
        for (const std::string &section : sections) {
            text += section;
        }
        return text;
    };
    const std::string inOrder = file(false);
    const std::string outOfOrder = file(true);
    EXPECT_EQ(events(outOfOrder), events(inOrder));
    FreeLibrary(dll);
}

} // namespace
