#include "config/records/ByteBlock.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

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
    EXPECT_EQ(block->data, data);
    ByteBlockDestroy(block);
}

TEST(ByteBlockTest, ResizeToZeroReleasesAndCanGrowAgain) {
    ByteBlock *block = ByteBlockCreate(16);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(ByteBlockResize(block, 0), 1);
    EXPECT_EQ(block->size, 0u);
    EXPECT_EQ(block->data, nullptr);
    ASSERT_EQ(ByteBlockResize(block, 3), 1);
    ASSERT_NE(block->data, nullptr);
    EXPECT_TRUE(AllZero(block->data, 0, 3));
    ByteBlockDestroy(block);
}

// Growing a little at a time: the size is always what was asked for, the heap block is
// reallocated only when its room runs out (doubling), and room handed out is zero even when
// something was written there before.
TEST(ByteBlockTest, GrowKeepsTheSizeExactAndARoomThatDoubles) {
    ByteBlock *block = ByteBlockCreate(24);
    ASSERT_NE(block, nullptr);
    int reallocations = 0;
    for (uint32_t size = 25; size <= 100000; ++size) {
        uint32_t room = block->allocated;
        memset(block->data + block->size, 'x', room - block->size);
        block->data[block->size - 1] = 'k';
        ASSERT_EQ(ByteBlockGrow(block, size), 1);
        ASSERT_EQ(block->size, size);
        ASSERT_GE(block->allocated, size);
        ASSERT_EQ(block->data[size - 2], 'k') << size;
        ASSERT_EQ(block->data[size - 1], 0) << size;
        if (block->allocated != room) {
            ++reallocations;
            EXPECT_GE(block->allocated, 2 * room) << size;
        }
    }
    EXPECT_LE(reallocations, 13);

    // Resizing is exact again: shrinking gives the room back.
    ASSERT_EQ(ByteBlockResize(block, 10), 1);
    EXPECT_EQ(block->size, 10u);
    EXPECT_EQ(block->allocated, 10u);
    ASSERT_EQ(ByteBlockGrow(block, 5), 1);
    EXPECT_EQ(block->allocated, 5u);
    ByteBlockDestroy(block);
}

// A block whose data starts right behind its handle: zero bytes of its size, room that growing
// uses in place, then a heap block of its own with the bytes kept; released without the handle.
TEST(ByteBlockTest, BlockBehindItsHandleGrowsInPlaceThenMovesToTheHeap) {
    struct {
        ByteBlock block;
        unsigned char storage[32];
    } owner{};
    ByteBlock &block = owner.block;
    memset(owner.storage, 'x', sizeof owner.storage);
    ByteBlockInitBehind(&block, 8, 32);
    ASSERT_EQ(block.data, owner.storage);
    EXPECT_EQ(block.size, 8u);
    EXPECT_EQ(block.allocated, 32u);
    EXPECT_TRUE(AllZero(block.data, 0, 8));
    memcpy(block.data, "abcdefgh", 8);
    ASSERT_EQ(ByteBlockGrow(&block, 32), 1);
    EXPECT_EQ(block.data, owner.storage);
    EXPECT_TRUE(AllZero(block.data, 8, 32));
    ASSERT_EQ(ByteBlockGrow(&block, 33), 1);
    ASSERT_NE(block.data, owner.storage);
    EXPECT_EQ(memcmp(block.data, "abcdefgh", 8), 0);
    EXPECT_TRUE(AllZero(block.data, 8, 33));
    ByteBlockRelease(&block);
    EXPECT_EQ(block.data, nullptr);
    EXPECT_EQ(block.size, 0u);

    // Room below the size is the size; resizing to nothing leaves the storage alone.
    ByteBlockInitBehind(&block, 16, 4);
    EXPECT_EQ(block.allocated, 16u);
    ASSERT_EQ(ByteBlockResize(&block, 0), 1);
    EXPECT_EQ(block.data, nullptr);
}

// The room shares its word with a flag: no block takes more than kByteBlockMaxSize bytes, and
// a size past it leaves the block as it was.
TEST(ByteBlockTest, NoBlockHoldsMoreThanTheLargestSize) {
    EXPECT_EQ(ByteBlockCreate(kByteBlockMaxSize + 1), nullptr);
    ByteBlock *block = ByteBlockCreate(8);
    ASSERT_NE(block, nullptr);
    unsigned char *data = block->data;
    EXPECT_EQ(ByteBlockResize(block, kByteBlockMaxSize + 1), 0);
    EXPECT_EQ(ByteBlockGrow(block, UINT32_MAX), 0);
    EXPECT_EQ(block->data, data);
    EXPECT_EQ(block->size, 8u);
    EXPECT_EQ(block->allocated, 8u);
    ByteBlockDestroy(block);
}

TEST(ByteBlockTest, NullHandlesAreAccepted) {
    EXPECT_EQ(ByteBlockGrow(nullptr, 8), 0);
    EXPECT_EQ(ByteBlockResize(nullptr, 8), 0);
    ByteBlockDestroy(nullptr);
}

} // namespace
