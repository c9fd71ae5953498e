// The DLL in a host whose memory runs out: its own imported allocation functions fail, once or
// from some call on. Each export must still return its failure result, leaving nothing behind.
#include <gtest/gtest.h>

#include <string>

#include "tests/check/TempFolder.h"
#include "tests/dll/CheckUnderFaults.h"
#include "tests/dll/StartUpUnderFaults.h"

namespace {

// This program's prefix has no host service: the quick -1 path.
TEST(DllAllocation, StartUpWithoutTheServiceGivesMinusOne) {
    ExpectStartUpUnderEveryFault(-1);
}

struct CheckCase {
    const char *name;
    std::string bytes;
    int32_t decoded;   // the answer for the decoded value
    int32_t undecoded; // the answer when the decoding has no memory
};

// Files that reach every part of the reader: growing line buffers, repeated sections and keys,
// joined line parts, sorting, and a value whose escapes matter.
TEST(DllAllocation, CheckGivesTheResultOfItsFailureTable) {
    const std::string longLine = "Long=" + std::string(600, 'x') + "\n";
    const CheckCase cases[] = {
        {"escaped tag",
         "[Service]\nDesc Line1=a\nDesc Line2=b\n" + longLine +
             "[Amqp]\nHost=h\n[service]\nTags=Zentrix\\x44ebug\n",
         1, 0},
        {"other tag", "[Service]\nTags=Production\nTags=Release\n", 0, 0},
    };
    TempFolder folder;
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_GT(
            ExpectCheckUnderEveryFault(folder.Write("a.ini", c.bytes), c.decoded, c.undecoded), 5);
    }
}

} // namespace
