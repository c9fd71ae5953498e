/*
 * Makes the reader's allocations fail at chosen points and checks what is left behind. Each test
 * arms a fault, makes one call, notes how many allocations that call asked for and lifts the fault
 * before it looks at the result. Where a test walks through the allocations, a count below the
 * armed number means that the call finished without meeting the fault, which ends the walk. The
 * counts of outstanding blocks show whether a failed call gave back what it had taken.
 */
#include "config/ConfigLoad.h"
#include "config/ConfigLookup.h"
#include "config/ConfigNameOrder.h"
#include "config/RecordList.h"

#include "tests/config/ConfigTestFiles.h"
#include "tests/config/HeapHooks.h"
#include "tests/config/OpenFiles.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Memory that runs out for good, and a single failure after which memory is there again.
const HeapFault kFaults[] = {HeapFault::kFromNth, HeapFault::kNthOnly};

class HeapFailureTest : public ConfigFileTest {
protected:
    // The hooks keep their state in globals, so the fault is lifted here and cannot reach the base
    // teardown or the next test.
    void TearDown() override {
        UnlimitHeapAllocations();
        ConfigFileTest::TearDown();
    }
};

TEST_F(HeapFailureTest, CreateConfigFileGivesNullWhenMemoryRunsOut) {
    for (HeapFault fault : kFaults) {
        for (int64_t nth = 1;; ++nth) {
            // Stops the walk should the call keep asking for more allocations than any sensible
            // number, instead of looping forever.
            ASSERT_LT(nth, 100);
            const int64_t before = HeapBlocksOutstanding();
            FailHeapAllocations(fault, nth);
            ConfigFile *document = CreateConfigFile();
            // Has to be read before anything else allocates: lifting the fault does not stop the
            // count, so later allocations would add to it.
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
    // "[s]" names the section "S" again in the other case, so its "A Line2=e" replaces the earlier
    // "b". A full load therefore joins A to "ae" and B to "cd", and lists two sections, not three.
    std::string text = "[S]\nA Line1=a\nA Line2=b\nB Line1=c\nB Line2=d\n[T]\nk=" + longValue +
                       "\n[s]\nA Line2=e\n";
    std::string path = WriteFile("a.ini", text);
    std::string old = WriteFile("old.ini", "[Old]\nk=v\n");
    // The states that "S" may be left in, in the order the load passes through them: lines added
    // one by one, then "b" replaced by "e", then A joined while B still waits for its join.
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
        // Blocks held with only the old document loaded, the level that each pass must come back
        // to.
        const int64_t oldBlocks = HeapBlocksOutstanding();
        bool sawOld = false;
        bool sawHalfJoined = false;
        for (int64_t nth = 1;; ++nth) {
            ASSERT_LT(nth, 1000);
            ASSERT_EQ(LoadConfigFile(document_, old.c_str()), kConfigOk);
            // Reloading the old file drops what the previous pass left, so extra blocks here were
            // leaked by that pass; hence the message shows nth - 1.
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
            // The failure came before the old document was given up, so it must still be there and
            // the checks on a partial load do not apply.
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
                // Remembers that some pass failed between the two joins, the state that is hardest
                // to reach.
                sawHalfJoined |= entries == Texts{"A=ae", "B Line1=c", "B Line2=d"};
            }
        }
        // Without these two the test could pass while never having met an early failure or a
        // failing join.
        EXPECT_TRUE(sawOld);
        EXPECT_TRUE(sawHalfJoined);
    }
}

// An append allocates only where the block's reserve runs out, and rarely: about log n times for
// n appends. Where it does and the heap refuses, the append fails with the list as it was.
TEST_F(HeapFailureTest, AppendFailsOnlyWhereTheBlockMustGrowAndLeavesTheList) {
    for (HeapFault fault : kFaults) {
        SCOPED_TRACE(static_cast<int>(fault));
        RecordList *list = RecordListCreateWithSize(sizeof(int32_t));
        ASSERT_NE(list, nullptr);
        int growths = 0;
        for (int32_t n = 1; n <= 5000; ++n) {
            // The contents are copied as well as the fields, because an append that fails could
            // leave the pointer and size alone and still disturb the bytes.
            const std::vector<unsigned char> bytes(list->data, list->data + list->size);
            const ByteBlock before = *list;
            // Arms the very first allocation. With kNthOnly a second try inside the same append
            // would succeed, so the expected 0 also shows that the append does not retry.
            FailHeapAllocations(fault, 1);
            int32_t appended = RecordListAppend(list, &n);
            const bool asked = HeapAllocationsAsked() > 0;
            UnlimitHeapAllocations();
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
            // The capacity equals the count, so the append asked for memory only because the block
            // was full.
            EXPECT_EQ(RecordListCapacity(list), n - 1) << n;
            ASSERT_TRUE(std::equal(bytes.begin(), bytes.end(), list->data)) << n;
            // The same record goes in once memory is back, which keeps the count in step with n.
            ASSERT_EQ(RecordListAppend(list, &n), 1) << n;
        }
        // Doubling from one record gives capacities 1, 2, 4 and so on up to 8192, which is 14
        // blocks for 5000 records.
        EXPECT_LE(growths, 14);
        RecordListDestroy(list);
    }
}

TEST_F(HeapFailureTest, DecodingWithoutMemoryHandsOutTheStoredText) {
    std::string text = "[S]\nshort=a\\tb\nlong=" + std::string(2000, 'x') + "\\n\n";
    ASSERT_EQ(LoadConfigFile(document_, WriteFile("a.ini", text).c_str()), kConfigOk);
    const char *value = nullptr;
    // Decoding the short value first gives the document a small buffer, which the long value must
    // then outgrow.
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
                // 2000 letters, the decoded line feed and the closing NUL make 2002 bytes.
                EXPECT_EQ(document_->valueBuffer->size, 2002u);
                break;
            }
            ASSERT_EQ(result, kConfigErrNoMemory) << nth;
            // On failure the caller still gets a usable string, the stored text with its backslash
            // and "n" undecoded.
            EXPECT_EQ(std::string(value), std::string(2000, 'x') + "\\n") << nth;
            EXPECT_EQ(document_->valueBuffer->size, 256u) << nth;
            // The buffer keeps the earlier decoded value, so a failed growth does not harm it.
            EXPECT_STREQ(reinterpret_cast<const char *>(document_->valueBuffer->data), "a\tb");
        }
        // Back to the short value, so that the next pass grows the buffer again.
        ASSERT_EQ(GetDecodedValue(document_, "S", "short", &value), 1);
        ASSERT_EQ(document_->valueBuffer->size, 256u);
    }
}

} // namespace
