#include "config/ConfigLoad.h"
#include "config/ConfigLookup.h"
#include "config/ConfigNameOrder.h"

#include "tests/config/ConfigTestFiles.h"
#include "tests/config/HeapHooks.h"
#include "tests/config/OpenFiles.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

using Texts = std::vector<std::string>;

// Memory that runs out for good, and a single failure after which memory is there again.
const HeapFault kFaults[] = {HeapFault::kFromNth, HeapFault::kNthOnly};

class HeapFailureTest : public ConfigFileTest {
protected:
    void TearDown() override {
        UnlimitHeapAllocations();
        ConfigFileTest::TearDown();
    }
};

TEST_F(HeapFailureTest, CreateConfigFileGivesNullWhenMemoryRunsOut) {
    for (HeapFault fault : kFaults) {
        for (int64_t nth = 1;; ++nth) {
            ASSERT_LT(nth, 100);
            const int64_t before = HeapBlocksOutstanding();
            FailHeapAllocations(fault, nth);
            ConfigFile *document = CreateConfigFile();
            const bool failed = HeapAllocationsAsked() >= nth;
            UnlimitHeapAllocations();
            if (!failed) {
                ASSERT_NE(document, nullptr);
                DestroyConfigFile(document);
                EXPECT_EQ(HeapBlocksOutstanding(), before);
                break;
            }
            EXPECT_EQ(document, nullptr) << nth;
            EXPECT_EQ(HeapBlocksOutstanding(), before) << nth;
        }
    }
}

// Fails the load at every allocation in turn. Each failure leaves the old document, or the
// lines stored so far in file order, or the runs joined up to the failing join; never a sort;
// and neither a block nor the file left open.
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
    for (HeapFault fault : kFaults) {
        SCOPED_TRACE(static_cast<int>(fault));
        ASSERT_EQ(LoadConfigFile(document_, old.c_str()), kConfigOk);
        const int64_t oldBlocks = HeapBlocksOutstanding();
        bool sawOld = false;
        bool sawHalfJoined = false;
        for (int64_t nth = 1;; ++nth) {
            ASSERT_LT(nth, 1000);
            ASSERT_EQ(LoadConfigFile(document_, old.c_str()), kConfigOk);
            ASSERT_EQ(HeapBlocksOutstanding(), oldBlocks) << nth - 1;
            FailHeapAllocations(fault, nth);
            ConfigStatus status = LoadConfigFile(document_, path.c_str());
            const bool failed = HeapAllocationsAsked() >= nth;
            UnlimitHeapAllocations();
            EXPECT_FALSE(FileIsOpen(path)) << nth;
            if (!failed) {
                ASSERT_EQ(status, kConfigOk);
                EXPECT_EQ(SectionNames(document_), (Texts{"S", "T"}));
                EXPECT_EQ(EntryTexts(ConfigFileSectionAt(document_, 1)), (Texts{"A=ae", "B=cd"}));
                break;
            }
            ASSERT_EQ(status, kConfigErrNoMemory) << nth;
            Texts names = SectionNames(document_);
            if (names == Texts{"Old"}) {
                sawOld = true;
                continue;
            }
            EXPECT_EQ(document_->sectionsOrder, kConfigOrderNone) << nth;
            ASSERT_LE(names.size(), 2u) << nth;
            for (const std::string &name : names) {
                ConfigSection *section = FindSection(document_, name.c_str());
                ASSERT_NE(section, nullptr) << nth << name;
                EXPECT_EQ(section->entriesOrder, kConfigOrderNone) << nth << name;
            }
            if (!names.empty()) {
                EXPECT_EQ(names[0], "S") << nth;
                Texts entries = EntryTexts(ConfigFileSectionAt(document_, 1));
                EXPECT_EQ(allowed.count(entries), 1u) << nth << ::testing::PrintToString(entries);
                sawHalfJoined |= entries == Texts{"A=ae", "B Line1=c", "B Line2=d"};
            }
        }
        EXPECT_TRUE(sawOld);
        EXPECT_TRUE(sawHalfJoined);
    }
}

TEST_F(HeapFailureTest, DecodingWithoutMemoryHandsOutTheStoredText) {
    std::string text = "[S]\nshort=a\\tb\nlong=" + std::string(2000, 'x') + "\\n\n";
    ASSERT_EQ(LoadConfigFile(document_, WriteFile("a.ini", text).c_str()), kConfigOk);
    const char *value = nullptr;
    ASSERT_EQ(GetDecodedValue(document_, "S", "short", &value), 1);
    ASSERT_STREQ(value, "a\tb");

    for (HeapFault fault : kFaults) {
        SCOPED_TRACE(static_cast<int>(fault));
        const int64_t before = HeapBlocksOutstanding();
        for (int64_t nth = 1;; ++nth) {
            ASSERT_LT(nth, 100);
            FailHeapAllocations(fault, nth);
            int32_t result = GetDecodedValue(document_, "S", "long", &value);
            const bool failed = HeapAllocationsAsked() >= nth;
            UnlimitHeapAllocations();
            EXPECT_EQ(HeapBlocksOutstanding(), before) << nth;
            if (!failed) {
                ASSERT_EQ(result, 1);
                EXPECT_EQ(strlen(value), 2001u);
                EXPECT_EQ(document_->valueBuffer->size, 2002u);
                break;
            }
            ASSERT_EQ(result, kConfigErrNoMemory) << nth;
            EXPECT_EQ(std::string(value), std::string(2000, 'x') + "\\n") << nth;
            EXPECT_EQ(document_->valueBuffer->size, 256u) << nth;
            EXPECT_STREQ(reinterpret_cast<const char *>(document_->valueBuffer->data), "a\tb");
        }
        // Back to the short value, so that the next pass grows the buffer again.
        ASSERT_EQ(GetDecodedValue(document_, "S", "short", &value), 1);
        ASSERT_EQ(document_->valueBuffer->size, 256u);
    }
}

} // namespace
