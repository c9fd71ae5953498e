#include <gtest/gtest.h>

#include "support/throwing/OutOfRange.h"
#include "support/throwing/SafeInteger.h"

using qz::wyr::SafeInteger;
using qz::wyr::exception::OutOfRange;

namespace {
void ExpectOutOfRangeAt(int32_t line, void (*operation)(SafeInteger &), uint32_t start) {
    SafeInteger value(start);
    try {
        operation(value);
        ADD_FAILURE() << "no exception for " << start;
    } catch (const OutOfRange &error) {
        EXPECT_STREQ("SafeInteger", error.GetFile());
        EXPECT_EQ(line, error.GetLine());
    }
    // A refused operation must leave the number as it was, so a caller that catches the exception
    // still holds the old value.
    EXPECT_EQ(start, value.Value());
}
} // namespace

TEST(SafeIntegerTest, AddReachesTheLimitAndRaisesPastIt) {
    SafeInteger value(4294967294u);
    value.Add(1);
    EXPECT_EQ(4294967295u, value.Value());
    ExpectOutOfRangeAt(
        125, [](SafeInteger &v) { v.Add(1); }, 4294967295u);
    // 1 + 4294967295 is 4294967296, which would wrap to 0 in 32 bits.
    ExpectOutOfRangeAt(
        125, [](SafeInteger &v) { v.Add(4294967295u); }, 1);
}

TEST(SafeIntegerTest, DoubleReachesTheLimitAndRaisesPastIt) {
    SafeInteger value(2147483647u);
    value.Double();
    EXPECT_EQ(4294967294u, value.Value());
    ExpectOutOfRangeAt(
        194, [](SafeInteger &v) { v.Double(); }, 2147483648u);
}
