/*
 * Checks a heap block of bytes through its whole life: created zero-filled, resized up, down, to
 * the same size and to nothing, then destroyed. The tests read the block's size and data fields
 * directly after each call, because the promise under test is about the memory itself. Resize
 * answers 1 on success and 0 when it has no block to work on.
 */
#include "config/ByteBlock.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The range is half-open, `from` up to but not including `to`, so an empty range counts as zero.
bool AllZero(const unsigned char *data, uint32_t from, uint32_t to) {
    for (uint32_t i = from; i < to; ++i) {
        if (data[i] != 0) {
            return false;
        }
    }
    return true;
}

TEST(ByteBlockTest, CreateGivesZeroFilledBlockOfThatSize) {
    ByteBlock *block = ByteBlockCreate(100);
    ASSERT_NE(block, nullptr);
    ASSERT_NE(block->data, nullptr);
    EXPECT_EQ(block->size, 100u);
    EXPECT_TRUE(AllZero(block->data, 0, 100));
    ByteBlockDestroy(block);
}

TEST(ByteBlockTest, CreateOfZeroBytesSucceeds) {
    ByteBlock *block = ByteBlockCreate(0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->size, 0u);
    ByteBlockDestroy(block);
}

TEST(ByteBlockTest, GrowingKeepsTheBytesAndZeroesTheNewOnes) {
    ByteBlock *block = ByteBlockCreate(4);
    ASSERT_NE(block, nullptr);
    memcpy(block->data, "abcd", 4);
    ASSERT_EQ(ByteBlockResize(block, 5000), 1);
    EXPECT_EQ(block->size, 5000u);
    EXPECT_EQ(memcmp(block->data, "abcd", 4), 0);
    EXPECT_TRUE(AllZero(block->data, 4, 5000));

    // Shrinking and growing again zeroes what comes back, not stale bytes.
    memset(block->data, 'x', 5000);
    ASSERT_EQ(ByteBlockResize(block, 2), 1);
    ASSERT_EQ(ByteBlockResize(block, 8), 1);
    EXPECT_EQ(memcmp(block->data, "xx", 2), 0);
    EXPECT_TRUE(AllZero(block->data, 2, 8));
    ByteBlockDestroy(block);
}

TEST(ByteBlockTest, ResizeToTheSameSizeLeavesTheDataInPlace) {
    ByteBlock *block = ByteBlockCreate(16);
    ASSERT_NE(block, nullptr);
    unsigned char *data = block->data;
    EXPECT_EQ(ByteBlockResize(block, 16), 1);
    // Equal pointers show that a resize to the current size did not move the bytes.
    EXPECT_EQ(block->data, data);
    ByteBlockDestroy(block);
}

TEST(ByteBlockTest, ResizeToZeroReleasesAndCanGrowAgain) {
    ByteBlock *block = ByteBlockCreate(16);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(ByteBlockResize(block, 0), 1);
    EXPECT_EQ(block->size, 0u);
    // An empty block holds no memory, so the next resize has to start from a null pointer.
    EXPECT_EQ(block->data, nullptr);
    ASSERT_EQ(ByteBlockResize(block, 3), 1);
    ASSERT_NE(block->data, nullptr);
    EXPECT_TRUE(AllZero(block->data, 0, 3));
    ByteBlockDestroy(block);
}

TEST(ByteBlockTest, NullHandlesAreAccepted) {
    EXPECT_EQ(ByteBlockResize(nullptr, 8), 0);
    ByteBlockDestroy(nullptr);
}

} // namespace
