// IsDebugCopy with each allocation of the reader's heap, and then of the task allocator,
// failing in turn, once and from there on: the result is the one its failure table gives, and
// no block and no stream is left behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "config/ConfigFile.h"
#include "config/ConfigLoad.h"
#include "entry/IsDebugCopy.h"
#include "tests/check/TempFolder.h"
#include "tests/config/HeapHooks.h"
#include "tests/config/OpenFiles.h"
#include "tests/support/TaskMemorySpy.h"

namespace {

struct CheckCase {
    const char *name;
    std::string bytes;
    int32_t decoded;   // the answer for the decoded value
    int32_t undecoded; // the answer when the decoding has no memory
};

// Heap allocations of making the document and of loading `path` into it.
struct Stages {
    int64_t create = 0;
    int64_t load = 0;
};

Stages CountStages(const std::string &path) {
    Stages stages;
    FailHeapAllocations(HeapFault::kNthOnly, INT64_MAX);
    ConfigFile *document = CreateConfigFile();
    stages.create = HeapAllocationsAsked();
    EXPECT_EQ(LoadConfigFile(document, path.c_str()), kConfigOk);
    stages.load = HeapAllocationsAsked() - stages.create;
    DestroyConfigFile(document);
    UnlimitHeapAllocations();
    return stages;
}

// What the failure tables give when the nth heap allocation is the first to fail.
int32_t ExpectedForHeap(const Stages &stages, int64_t nth, const CheckCase &c) {
    if (nth <= stages.create) {
        return 0;
    }
    return nth <= stages.create + stages.load ? 1 : c.undecoded;
}

class CheckWithoutMemory : public ::testing::Test {
protected:
    void TearDown() override {
        UnlimitHeapAllocations();
        spy_.StopFailing();
    }

    void ExpectNothingLeft(const std::string &path) {
        EXPECT_EQ(HeapBlocksOutstanding(), heapBlocks_);
        EXPECT_EQ(spy_.Outstanding(), 0);
        EXPECT_FALSE(FileIsOpen(path));
    }

    TaskMemorySpy spy_;
    const int64_t heapBlocks_ = HeapBlocksOutstanding();
    TempFolder folder_;
};

const CheckCase kCases[] = {
    {"escaped tag",
     "[Service]\nDesc Line1=a\nDesc Line2=b\nLong=" + std::string(600, 'x') +
         "\n[Amqp]\nHost=h\n[service]\nTags=Zentrix\\x44ebug\n",
     1, 0},
    {"other tag", "[Service]\nTags=Production\nTags=Release\n", 0, 0},
    {"no tag", "[Service]\nName=Orders\n", 1, 1},
};

TEST_F(CheckWithoutMemory, EachHeapAllocationFailsInTurn) {
    ASSERT_TRUE(spy_.Registered());
    for (const CheckCase &c : kCases) {
        const std::string path = folder_.Write("a.ini", c.bytes);
        const Stages stages = CountStages(path);
        ASSERT_GT(stages.create, 0);
        ASSERT_GT(stages.load, 0);
        for (HeapFault fault : {HeapFault::kNthOnly, HeapFault::kFromNth}) {
            for (int64_t nth = 1;; ++nth) {
                ASSERT_LT(nth, 1000);
                SCOPED_TRACE(std::string(c.name) +
                             (fault == HeapFault::kFromNth ? " from " : " only ") +
                             std::to_string(nth));
                FailHeapAllocations(fault, nth);
                const int32_t result = qz::entry::IsDebugCopy(path.c_str());
                const bool failed = HeapAllocationsAsked() >= nth;
                UnlimitHeapAllocations();
                ExpectNothingLeft(path);
                if (!failed) {
                    EXPECT_EQ(result, c.decoded);
                    break;
                }
                EXPECT_EQ(result, ExpectedForHeap(stages, nth, c));
            }
        }
    }
}

// The task allocator serves only the conversion of the value: without it the answer is 1.
TEST_F(CheckWithoutMemory, EachTaskAllocationFailsInTurn) {
    ASSERT_TRUE(spy_.Registered());
    for (const CheckCase &c : kCases) {
        const std::string path = folder_.Write("a.ini", c.bytes);
        for (bool fromThereOn : {false, true}) {
            for (long nth = 0;; ++nth) {
                ASSERT_LT(nth, 10);
                SCOPED_TRACE(std::string(c.name) + (fromThereOn ? " from " : " only ") +
                             std::to_string(nth));
                const long asked = spy_.Asked();
                fromThereOn ? spy_.FailAllocationsFrom(nth) : spy_.FailAllocation(nth);
                const int32_t result = qz::entry::IsDebugCopy(path.c_str());
                spy_.StopFailing();
                ExpectNothingLeft(path);
                if (spy_.Asked() - asked <= nth) {
                    EXPECT_EQ(result, c.decoded);
                    break;
                }
                EXPECT_EQ(result, 1);
            }
        }
    }
}

} // namespace
