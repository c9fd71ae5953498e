// IsDebugCopy with each allocation of the reader's heap, and then of the task allocator,
// failing in turn, once and from there on: the result is the one its failure table gives, and
// no block and no stream is left behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "config/document/ConfigFile.h"
#include "config/load/ConfigLoad.h"
#include "entry/IsDebugCopy.h"
#include "tests/check/TempFolder.h"
#include "tests/common/CheckCases.h"
#include "tests/common/FaultSweep.h"
#include "tests/config/common/HeapHooks.h"
#include "tests/config/common/OpenFiles.h"
#include "tests/support/TaskMemorySpy.h"

namespace {

// Heap allocations of making the document and of loading `path` into it.
struct Stages {
    int64_t create = 0;
    int64_t load = 0;
};

Stages CountStages(HeapFaults &heap, const std::string &path) {
    Stages stages;
    heap.Arm(Fault::kTransient, 0);
    ConfigFile *document = CreateConfigFile();
    stages.create = heap.Asked();
    EXPECT_EQ(LoadConfigFile(document, path.c_str()), kConfigOk);
    stages.load = heap.Asked() - stages.create;
    DestroyConfigFile(document);
    heap.Disarm();
    return stages;
}

// What the failure tables give when the nth heap allocation is the first to fail.
int32_t ExpectedForHeap(const Stages &stages, long nth, const CheckCase &c) {
    if (nth <= stages.create) {
        return 0;
    }
    return nth <= stages.create + stages.load ? 1 : c.undecoded;
}

class CheckWithoutMemory : public ::testing::Test {
protected:
    void TearDown() override {
        heap_.Disarm();
        spy_.Disarm();
    }

    void ExpectNothingLeft(const std::string &path) {
        EXPECT_EQ(HeapBlocksOutstanding(), heapBlocks_);
        EXPECT_EQ(spy_.Outstanding(), 0);
        EXPECT_FALSE(FileIsOpen(path));
    }

    // The check of `path` with each allocation of `injector` failing in turn: c.decoded with
    // memory to spare, failed(n) when the nth allocation failed, and never anything left. No
    // allocation goes without consequence.
    void SweepCheck(FaultInjector &injector, const CheckCase &c, const std::string &path,
                    const std::function<int32_t(long nth)> &failed, long limit) {
        const auto body = [&](FaultTrial &trial) {
            const int32_t result =
                trial.Armed([&] { return qz::entry::IsDebugCopy(path.c_str()); });
            ExpectNothingLeft(path);
            EXPECT_EQ(result, trial.Injected() ? failed(trial.nth()) : c.decoded);
        };
        SweepFaults(injector, body, {Fault::kTransient, Fault::kPersistent}, limit);
    }

    HeapFaults heap_;
    TaskMemorySpy spy_;
    const int64_t heapBlocks_ = HeapBlocksOutstanding();
    TempFolder folder_;
};

TEST_F(CheckWithoutMemory, EachHeapAllocationFailsInTurn) {
    ASSERT_TRUE(spy_.Registered());
    for (const CheckCase &c : CheckCasesUnderFaults()) {
        SCOPED_TRACE(c.name);
        const std::string path = folder_.Write("a.ini", c.bytes);
        const Stages stages = CountStages(heap_, path);
        ASSERT_GT(stages.create, 0);
        ASSERT_GT(stages.load, 0);
        SweepCheck(
            heap_, c, path, [&](long nth) { return ExpectedForHeap(stages, nth, c); }, 1000);
    }
}

// The task allocator serves only the conversion of the value: without it the answer is 1.
TEST_F(CheckWithoutMemory, EachTaskAllocationFailsInTurn) {
    ASSERT_TRUE(spy_.Registered());
    for (const CheckCase &c : CheckCasesUnderFaults()) {
        SCOPED_TRACE(c.name);
        const std::string path = folder_.Write("a.ini", c.bytes);
        if (!c.converts) {
            // Nothing to fail: the check never asks the task allocator.
            spy_.Arm(Fault::kTransient, 0);
            EXPECT_EQ(qz::entry::IsDebugCopy(path.c_str()), c.decoded);
            spy_.Disarm();
            EXPECT_EQ(spy_.Asked(), 0);
            ExpectNothingLeft(path);
            continue;
        }
        SweepCheck(
            spy_, c, path, [](long) { return 1; }, 10);
    }
}

} // namespace
