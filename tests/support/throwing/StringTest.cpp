#include <cstring>
#include <utility>

#include <gtest/gtest.h>

#include "support/throwing/String.h"
#include "support/throwing/WString.h"
#include "tests/support/TaskMemorySpy.h"

using qz::wyr::String;
using qz::wyr::WString;

namespace {
// Assigning to a fresh string allocates exactly the asked capacity, which lets the assign test
// choose its starting block size.
String WithCapacity(uint32_t capacity) {
    String text;
    const std::string filler(capacity, 'x');
    text.assign(filler.c_str(), capacity);
    return text;
}
} // namespace

TEST(StringTest, NullOrEmptySourceGivesAOneUnitBlock) {
    const String narrow(static_cast<const char *>(nullptr));
    const WString wide(static_cast<const wchar_t *>(nullptr));
    const WString fromNarrow(static_cast<const char *>(nullptr));
    // A default-constructed string points at an empty text that it does not own, so a different
    // address shows that the null source got a block of its own.
    EXPECT_NE(String().c_str(), narrow.c_str());
    EXPECT_NE(WString().c_str(), wide.c_str());
    EXPECT_NE(WString().c_str(), fromNarrow.c_str());
    EXPECT_STREQ("", narrow.c_str());
    EXPECT_STREQ(L"", wide.c_str());
    EXPECT_EQ(0u, narrow.length() + narrow.capacity() + wide.length() + wide.capacity());
    EXPECT_EQ(0u, fromNarrow.length() + fromNarrow.capacity());
}

TEST(StringTest, ReleasedStateReadsAsEmpty) {
    String narrow("text");
    WString wide(L"text");
    narrow.release();
    wide.release();
    // Releasing twice must be harmless, since the first call already left the string without a
    // block.
    narrow.release();
    EXPECT_STREQ("", narrow.c_str());
    EXPECT_STREQ(L"", wide.c_str());
    EXPECT_EQ(0u, narrow.length() + wide.length());
}

TEST(StringTest, CopiesSizeTheirBlockToTheText) {
    // The sources are released afterwards: each copy owns a block of its own.
    String original("Host service");
    const String copy(original);
    EXPECT_NE(original.c_str(), copy.c_str());
    original.release();
    EXPECT_STREQ("Host service", copy.c_str());
    // Capacity counts the characters without the terminator: "Host service" has 12.
    EXPECT_EQ(12u, copy.capacity());
    WString wide(L"QZZentrixAMQPHost");
    const WString wideCopy(wide);
    wide.release();
    EXPECT_STREQ(L"QZZentrixAMQPHost", wideCopy.c_str());
    EXPECT_EQ(17u, wideCopy.capacity());
}

TEST(StringTest, MovesLeaveTheSourceReleased) {
    String source("moved");
    const char *block = source.c_str();
    String target(std::move(source));
    // The same address after the move shows that the block changed hands and no text was copied.
    EXPECT_EQ(block, target.c_str());
    EXPECT_EQ(0u, source.length()); // NOLINT(bugprone-use-after-move): the state under test
    String other("other");
    other = std::move(target);
    EXPECT_EQ(block, other.c_str());
    EXPECT_STREQ("", target.c_str()); // NOLINT(bugprone-use-after-move): the state under test
    WString wide(L"wide");
    WString wideTarget;
    wideTarget = std::move(wide);
    EXPECT_STREQ(L"wide", wideTarget.c_str());
    EXPECT_STREQ(L"", wide.c_str()); // NOLINT(bugprone-use-after-move): the state under test
}

TEST(StringTest, AssignKeepsTheBlockWhileTheTextFillsHalfOfIt) {
    struct Case {
        uint32_t capacity;
        uint32_t length;
        uint32_t newCapacity;
    };
    // The block stays when the new text fits and fills at least half of the capacity. With 10
    // characters, a capacity of 20 is kept (2 * 10 = 20), while 21 is replaced by an exact 10 and
    // 5 has to grow to 10.
    const Case cases[] = {{30, 10, 10}, {15, 10, 15}, {20, 10, 20}, {21, 10, 10},
                          {5, 10, 10},  {10, 0, 0},   {0, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.capacity << " <- " << c.length);
        String text = WithCapacity(c.capacity);
        ASSERT_EQ(c.capacity, text.capacity());
        text.assign("0123456789", c.length);
        EXPECT_EQ(c.newCapacity, text.capacity());
        EXPECT_EQ(c.length, text.length());
        EXPECT_EQ(0, std::strncmp("0123456789", text.c_str(), c.length));
        EXPECT_EQ('\0', text.c_str()[c.length]);
    }
}

TEST(StringTest, AssignOfItsOwnStartChangesNothing) {
    String text("abcdef");
    const char *block = text.c_str();
    // A source equal to the string's own block is taken as self-assignment, so the length of 2 is
    // ignored and all 6 characters stay.
    text.assign(block, 2);
    EXPECT_STREQ("abcdef", text.c_str());
    EXPECT_EQ(6u, text.length());
    EXPECT_EQ(block, text.c_str());
}

TEST(StringTest, AssignToAReleasedStringAllocates) {
    String text;
    // A null source counts as empty whatever length is passed with it.
    text.assign(nullptr, 5);
    EXPECT_EQ(0u, text.length());
    String other;
    other.assign("", 0);
    EXPECT_NE(String().c_str(), other.c_str());
    other.assign("abc", 3);
    EXPECT_STREQ("abc", other.c_str());
}

TEST(StringTest, FailedAllocationLeavesNothingBehind) {
    TaskMemorySpy spy;
    ASSERT_TRUE(spy.Registered());
    {
        // The strings live in an inner block so that their destructors run before the outstanding
        // allocations are counted.
        String narrow("old");
        WString wide(L"old");
        spy.Arm(Fault::kTransient, 1);
        EXPECT_FALSE(String::TryCopy("new", narrow));
        // A failed TryCopy drops the old text and leaves the target in the released state, unlike
        // the throwing assign below, which keeps "kept".
        EXPECT_EQ(String().c_str(), narrow.c_str());
        spy.Arm(Fault::kTransient, 1);
        EXPECT_FALSE(WString::TryCopy(L"new", wide));
        EXPECT_EQ(WString().c_str(), wide.c_str());
        spy.Arm(Fault::kTransient, 1);
        EXPECT_THROW(String("new"), std::bad_alloc);
        spy.Arm(Fault::kTransient, 1);
        EXPECT_THROW(WString(L"new"), std::bad_alloc);

        String kept("kept");
        spy.Arm(Fault::kTransient, 1);
        EXPECT_THROW(kept.assign("a longer text", 13), std::bad_alloc);
        EXPECT_STREQ("kept", kept.c_str());

        ASSERT_TRUE(WString::TryCopy(L"wide", wide));
        // The source lies inside the target's own block, so the new copy has to be finished before
        // the old block is freed.
        EXPECT_TRUE(WString::TryCopy(wide.c_str() + 1, wide));
        EXPECT_STREQ(L"ide", wide.c_str());
        EXPECT_TRUE(String::TryCopy(kept.c_str() + 1, kept));
        EXPECT_STREQ("ept", kept.c_str());
    }
    EXPECT_EQ(0, spy.Outstanding());
}
