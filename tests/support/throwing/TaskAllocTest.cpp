/*
 * Checks that TaskAlloc and TaskRealloc turn a refused request into std::bad_alloc, and that a
 * resize to zero is not treated as one.
 */
#include <new>

#include <gtest/gtest.h>

#include "support/core/TaskFree.h"
#include "support/throwing/TaskAlloc.h"
#include "support/throwing/TaskRealloc.h"

using qz::wyr::TaskAlloc;
using qz::wyr::TaskFree;
using qz::wyr::TaskRealloc;

namespace {
constexpr uint32_t kImpossibleSize = 0xFFFFFFF0u;

template <class Operation> void ExpectBadAllocation(Operation operation) {
    try {
        operation();
        ADD_FAILURE() << "no exception";
    } catch (const std::bad_alloc &error) {
        EXPECT_STREQ("bad allocation", error.what());
    }
}
} // namespace

TEST(TaskAllocTest, ImpossibleSizesRaiseBadAllocation) {
    ExpectBadAllocation([] { TaskAlloc(kImpossibleSize); });
    void *block = TaskAlloc(8);
    // A failed resize leaves the old block allocated, so it still has to be freed afterwards.
    ExpectBadAllocation([block] { TaskRealloc(block, kImpossibleSize); });
    TaskFree(block);
}

TEST(TaskAllocTest, ReallocToZeroReturnsNullWithoutRaising) {
    void *block = TaskAlloc(8);
    // Null is the normal result for size 0 here and must not be mistaken for a failure.
    EXPECT_EQ(nullptr, TaskRealloc(block, 0));
    TaskFree(nullptr);
}
