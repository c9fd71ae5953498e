#include "config/document/ConfigLookup.h"
#include "config/document/ConfigNameOrder.h"
#include "config/load/ConfigLoad.h"
#include "config/records/RecordList.h"

#include "tests/common/FaultSweep.h"
#include "tests/config/common/ConfigTestFiles.h"
#include "tests/config/common/HeapHooks.h"
#include "tests/config/common/OpenFiles.h"
#include "tests/config/common/RecordListHeader.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

class HeapFailureTest : public ConfigFileTest {
protected:
    void TearDown() override {
        heap_.Disarm();
        ConfigFileTest::TearDown();
    }

    HeapFaults heap_;
};

TEST_F(HeapFailureTest, CreateConfigFileGivesNullWhenMemoryRunsOut) {
    const auto body = [](FaultTrial &trial) {
        const int64_t before = HeapBlocksOutstanding();
        ConfigFile *document = trial.Armed([] { return CreateConfigFile(); });
        if (!trial.Injected()) {
            ASSERT_NE(document, nullptr);
            DestroyConfigFile(document);
            EXPECT_EQ(HeapBlocksOutstanding(), before);
            return;
        }
        EXPECT_EQ(document, nullptr);
        EXPECT_EQ(HeapBlocksOutstanding(), before);
    };
    SweepFaults(heap_, body, {Fault::kPersistent, Fault::kTransient}, 100);
}

// Fails the load at every allocation in turn. Each failure leaves the old document, or the
// lines stored so far in file order, or the runs joined up to the failing join; never a sort;
// and neither a block nor the file left open. No failure goes without consequence: the index of
// names allocates only to grow, and the load fails when it cannot.
TEST_F(HeapFailureTest, LoadFailsCleanlyAtEveryAllocation) {
    std::string longValue(700, 'v');
    std::string text = "[S]\nA Line1=a\nA Line2=b\nB Line1=c\nB Line2=d\n[T]\nk=" + longValue +
                       "\n[s]\nA Line2=e\n";
    std::string path = WriteFile("a.ini", text);
    std::string old = WriteFile("old.ini", "[Old]\nk=v\n");
    const std::set<Texts> allowed = {
        {},
        {"A Line1=a"},
        {"A Line1=a", "A Line2=b"},
        {"A Line1=a", "A Line2=b", "B Line1=c"},
        {"A Line1=a", "A Line2=b", "B Line1=c", "B Line2=d"},
        {"A Line1=a", "A Line2=e", "B Line1=c", "B Line2=d"},
        {"A=ae", "B Line1=c", "B Line2=d"},
    };
    for (Fault fault : {Fault::kPersistent, Fault::kTransient}) {
        ASSERT_EQ(LoadConfigFile(document_, old.c_str()), kConfigOk);
        const int64_t oldBlocks = HeapBlocksOutstanding();
        bool sawOld = false;
        bool sawHalfJoined = false;
        int loadedAnyway = 0;
        const auto body = [&](FaultTrial &trial) {
            ASSERT_EQ(LoadConfigFile(document_, old.c_str()), kConfigOk);
            ASSERT_EQ(HeapBlocksOutstanding(), oldBlocks);
            ConfigStatus status =
                trial.Armed([&] { return LoadConfigFile(document_, path.c_str()); });
            EXPECT_FALSE(FileIsOpen(path));
            if (trial.Injected() && status == kConfigOk) {
                ++loadedAnyway;
            }
            if (!trial.Injected() || status == kConfigOk) {
                ASSERT_EQ(status, kConfigOk);
                EXPECT_EQ(SectionNames(document_), (Texts{"S", "T"}));
                EXPECT_EQ(EntryTexts(ConfigFileSectionAt(document_, 1)), (Texts{"A=ae", "B=cd"}));
                return;
            }
            ASSERT_EQ(status, kConfigErrNoMemory);
            Texts names = SectionNames(document_);
            if (names == Texts{"Old"}) {
                sawOld = true;
                return;
            }
            EXPECT_EQ(document_->sectionsOrder, kConfigOrderNone);
            ASSERT_LE(names.size(), 2u);
            for (const std::string &name : names) {
                ConfigSection *section = FindSection(document_, name.c_str());
                ASSERT_NE(section, nullptr) << name;
                EXPECT_EQ(section->entriesOrder, kConfigOrderNone) << name;
            }
            if (!names.empty()) {
                EXPECT_EQ(names[0], "S");
                Texts entries = EntryTexts(ConfigFileSectionAt(document_, 1));
                EXPECT_EQ(allowed.count(entries), 1u) << ::testing::PrintToString(entries);
                sawHalfJoined |= entries == Texts{"A=ae", "B Line1=c", "B Line2=d"};
            }
        };
        SweepFaults(heap_, body, {fault});
        EXPECT_TRUE(sawOld);
        EXPECT_TRUE(sawHalfJoined);
        EXPECT_EQ(loadedAnyway, 0);
    }
}

// Fails the load of many runs at every allocation in turn, among them each join's value and key
// in the middle of the pass, and the index's room for the joined keys. A failure inside the pass
// leaves the runs before it joined (a joined key equal to an earlier one merged into it) and the
// rest as they were read, never a gap.
TEST_F(HeapFailureTest, JoinFailsCleanlyInTheMiddleOfItsPass) {
    // 64 entries fill the index's slots for them as far as it lets them: the joined keys grow them.
    constexpr int kPlain = 20;
    constexpr int kRuns = 22;
    std::string text = "[S]\n";
    Texts read;
    for (int i = 0; i < kPlain; ++i) {
        text += "P" + std::to_string(i) + "=v\n";
        read.push_back("P" + std::to_string(i) + "=v");
    }
    // Every third run joins to a key already stored: merged, not kept again.
    const auto runKey = [](int run) { return (run % 3 == 0 ? "P" : "R") + std::to_string(run); };
    for (int run = 0; run < kRuns; ++run) {
        text += runKey(run) + " Line1=a\n" + runKey(run) + " Line2=b\n";
        read.push_back(runKey(run) + " Line1=a");
        read.push_back(runKey(run) + " Line2=b");
    }
    std::string path = WriteFile("runs.ini", text);
    std::string old = WriteFile("old.ini", "[Old]\nk=v\n");
    // The entries once the first `joined` runs are joined.
    const auto joinedUpTo = [&](int joined) {
        Texts entries(read.begin(), read.begin() + kPlain);
        for (int run = 0; run < joined; ++run) {
            std::string key = runKey(run);
            auto equal = std::find(entries.begin(), entries.end(), key + "=v");
            if (equal != entries.end()) {
                *equal = key + "=ab";
            } else {
                entries.push_back(key + "=ab");
            }
        }
        entries.insert(entries.end(), read.begin() + kPlain + 2L * joined, read.end());
        return entries;
    };
    int mostJoined = -1;
    const auto body = [&](FaultTrial &trial) {
        ASSERT_EQ(LoadConfigFile(document_, old.c_str()), kConfigOk);
        ConfigStatus status = trial.Armed([&] { return LoadConfigFile(document_, path.c_str()); });
        // The sort's keys are the one allocation a load can do without: it then sorts in place.
        if (!trial.Injected() || status == kConfigOk) {
            ASSERT_EQ(status, kConfigOk);
            // A load that gets through sorts them.
            Texts all = joinedUpTo(kRuns);
            Texts entries = EntryTexts(ConfigFileSectionAt(document_, 1));
            std::sort(all.begin(), all.end());
            std::sort(entries.begin(), entries.end());
            EXPECT_EQ(entries, all);
            return;
        }
        ASSERT_EQ(status, kConfigErrNoMemory);
        Texts names = SectionNames(document_);
        if (names == Texts{"Old"} || names.empty()) {
            return; // the load failed before it began, or before its first section
        }
        ASSERT_EQ(names, Texts{"S"});
        Texts entries = EntryTexts(ConfigFileSectionAt(document_, 1));
        if (entries.size() < read.size() &&
            std::equal(entries.begin(), entries.end(), read.begin())) {
            return; // the lines stored so far
        }
        int joined = 0;
        while (joined < kRuns && joinedUpTo(joined) != entries) {
            ++joined;
        }
        ASSERT_EQ(joinedUpTo(joined), entries) << ::testing::PrintToString(entries);
        mostJoined = std::max(mostJoined, joined);
    };
    SweepFaults(heap_, body, {Fault::kPersistent, Fault::kTransient});
    // Failures fell well inside the pass.
    EXPECT_GT(mostJoined, 5);
}

// A joined key equal to a later key line takes that line's value: a copy of it, which the heap
// may refuse. A failure there leaves both entries, the join done; never a block left over. The
// load fails at every other allocation too, the index's growths among them.
TEST_F(HeapFailureTest, JoinedKeyTakingALaterValueFailsCleanly) {
    document_->sorted = 0;
    std::string path = WriteFile("a.ini", "[S]\nA Line1=x\nA Line2=y\nA=z\n");
    std::string old = WriteFile("old.ini", "[Old]\nk=v\n");
    ASSERT_EQ(LoadConfigFile(document_, old.c_str()), kConfigOk);
    const int64_t oldBlocks = HeapBlocksOutstanding();
    const std::set<Texts> allowed = {{},
                                     {"A Line1=x"},
                                     {"A Line1=x", "A Line2=y"},
                                     {"A Line1=x", "A Line2=y", "A=z"},
                                     {"A=xy", "A=z"}};
    bool sawBoth = false;
    int loadedAnyway = 0;
    const auto body = [&](FaultTrial &trial) {
        ConfigStatus status = trial.Armed([&] { return LoadConfigFile(document_, path.c_str()); });
        Texts names = SectionNames(document_);
        Texts entries = names.empty() ? Texts{} : EntryTexts(ConfigFileSectionAt(document_, 1));
        if (trial.Injected() && status == kConfigOk) {
            ++loadedAnyway;
        }
        if (!trial.Injected() || status == kConfigOk) {
            ASSERT_EQ(status, kConfigOk);
            EXPECT_EQ(entries, Texts{"A=z"});
        } else if (names != Texts{"Old"}) {
            ASSERT_EQ(status, kConfigErrNoMemory);
            EXPECT_LE(names.size(), 1u);
            EXPECT_EQ(allowed.count(entries), 1u) << ::testing::PrintToString(entries);
            sawBoth |= entries == Texts{"A=xy", "A=z"};
        }
        ASSERT_EQ(LoadConfigFile(document_, old.c_str()), kConfigOk);
        EXPECT_EQ(HeapBlocksOutstanding(), oldBlocks);
    };
    SweepFaults(heap_, body, {Fault::kTransient, Fault::kPersistent});
    EXPECT_TRUE(sawBoth);
    EXPECT_EQ(loadedAnyway, 0);
}

// An append allocates only where the block's reserve runs out, and rarely: about log n times for
// n appends. Where it does and the heap refuses, the append fails with the list as it was.
TEST_F(HeapFailureTest, AppendFailsOnlyWhereTheBlockMustGrowAndLeavesTheList) {
    for (Fault fault : {Fault::kTransient, Fault::kPersistent}) {
        SCOPED_TRACE(fault == Fault::kTransient ? "transient" : "persistent");
        RecordList *list = RecordListCreateWithSize(sizeof(int32_t));
        ASSERT_NE(list, nullptr);
        int growths = 0;
        for (int32_t n = 1; n <= 5000; ++n) {
            const std::vector<unsigned char> bytes(list->data, list->data + list->size);
            const ByteBlock before = *list;
            heap_.Arm(fault, 1);
            int32_t appended = RecordListAppend(list, &n);
            const bool asked = heap_.Asked() > 0;
            heap_.Disarm();
            if (!asked) {
                ASSERT_EQ(appended, 1) << n;
                continue;
            }
            ++growths;
            ASSERT_EQ(appended, 0) << n;
            EXPECT_EQ(list->data, before.data) << n;
            EXPECT_EQ(list->size, before.size) << n;
            EXPECT_EQ(list->allocated, before.allocated) << n;
            EXPECT_EQ(RecordListCount(list), n - 1) << n;
            EXPECT_EQ(RecordListCapacity(list), n - 1) << n;
            ASSERT_TRUE(std::equal(bytes.begin(), bytes.end(), list->data)) << n;
            ASSERT_EQ(RecordListAppend(list, &n), 1) << n;
        }
        EXPECT_LE(growths, 14);
        RecordListDestroy(list);
    }
}

TEST_F(HeapFailureTest, DecodingWithoutMemoryHandsOutTheStoredText) {
    std::string text = "[S]\nshort=a\\tb\nlong=" + std::string(2000, 'x') + "\\n\n";
    ASSERT_EQ(LoadConfigFile(document_, WriteFile("a.ini", text).c_str()), kConfigOk);
    const char *value = nullptr;
    ASSERT_EQ(GetDecodedValue(document_, "S", "short", &value), 1);
    ASSERT_STREQ(value, "a\tb");

    const int64_t before = HeapBlocksOutstanding();
    const auto body = [&](FaultTrial &trial) {
        size_t length = 0;
        int32_t result =
            trial.Armed([&] { return GetDecodedValue(document_, "S", "long", &value, &length); });
        EXPECT_EQ(HeapBlocksOutstanding(), before);
        if (!trial.Injected()) {
            ASSERT_EQ(result, 1);
            EXPECT_EQ(strlen(value), 2001u);
            EXPECT_EQ(length, 2001u);
            EXPECT_EQ(document_->valueBuffer->size, 2002u);
            // Back to the short value, so that the next fault grows the buffer again.
            ASSERT_EQ(GetDecodedValue(document_, "S", "short", &value), 1);
            ASSERT_EQ(document_->valueBuffer->size, 256u);
            return;
        }
        ASSERT_EQ(result, kConfigErrNoMemory);
        EXPECT_EQ(std::string(value), std::string(2000, 'x') + "\\n");
        EXPECT_EQ(length, 2002u);
        EXPECT_EQ(document_->valueBuffer->size, 256u);
        EXPECT_STREQ(reinterpret_cast<const char *>(document_->valueBuffer->data), "a\tb");
    };
    SweepFaults(heap_, body, {Fault::kPersistent, Fault::kTransient}, 100);
}

} // namespace
