// Entries and sections as heap blocks: what each create allocates, what replacing a key or a
// value costs, and that every shape is freed whole, counted through the reader's heap hooks.
#include "config/document/ConfigEntry.h"
#include "config/document/ConfigSection.h"
#include "config/text/ConfigStrings.h"

#include "tests/common/FaultSweep.h"
#include "tests/config/common/HeapHooks.h"
#include "tests/config/common/RecordListHeader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Heap blocks made since it was constructed and not yet freed.
class BlockCount {
public:
    int64_t Held() const { return HeapBlocksOutstanding() - start_; }

private:
    int64_t start_ = HeapBlocksOutstanding();
};

TEST(ConfigRecordsTest, AnEntryIsOneBlockWithItsKeyAndValue) {
    const BlockCount blocks;
    ConfigEntry *entry = ConfigEntryCreate("  key ", " \"value\"\t", kConfigStripDoubleQuotes);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(blocks.Held(), 1);
    EXPECT_STREQ(entry->key, "key");
    EXPECT_STREQ(entry->value, "value");
    EXPECT_EQ(entry->quoteChar, 34);
    EXPECT_EQ(entry->lineNumber, -1);
    ConfigEntryDestroy(entry);
    EXPECT_EQ(blocks.Held(), 0);
}

TEST(ConfigRecordsTest, ASectionIsOneBlockWithItsNameAndItsFirstRecords) {
    const BlockCount blocks;
    ConfigSection *section = ConfigSectionCreate(" Name ", 1);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(blocks.Held(), 1);
    EXPECT_STREQ(section->name, "Name");
    EXPECT_EQ(section->sorted, 1);
    EXPECT_EQ(section->lineNumber, -1);
    EXPECT_EQ(RecordListCount(section->entries), 0);
    EXPECT_EQ(RecordListCapacity(section->entries), 0);
    // The first two entries find room in the section's block; the third moves the list to a heap
    // block of its own.
    const struct {
        const char *key;
        int64_t held; // blocks afterwards: the section's and each entry's, then the list's own
    } appends[] = {{"a", 2}, {"b", 3}, {"c", 5}};
    for (const auto &append : appends) {
        ConfigEntry *entry = ConfigEntryCreate(append.key, "v", 0);
        ASSERT_NE(entry, nullptr);
        ASSERT_EQ(RecordListAppend(section->entries, &entry), 1);
        EXPECT_EQ(blocks.Held(), append.held) << append.key;
    }
    EXPECT_STREQ(ConfigSectionEntryAt(section, 1)->key, "a");
    EXPECT_STREQ(ConfigSectionEntryAt(section, 3)->key, "c");
    ConfigSectionDestroy(section);
    EXPECT_EQ(blocks.Held(), 0);
}

// A replaced key or value is a block of its own; each replacement frees the one before it, and
// the destroy frees what is left, whichever of the entry's texts were replaced.
TEST(ConfigRecordsTest, ReplacedKeysAndValuesAreFreedAsTheirOwnBlocks) {
    struct Case {
        const char *name;
        int keys;
        int values;
    };
    for (const Case &c : {Case{"value once", 0, 1}, Case{"value twice", 0, 2},
                          Case{"key once", 1, 0}, Case{"key and value twice", 2, 2}}) {
        SCOPED_TRACE(c.name);
        const BlockCount blocks;
        ConfigEntry *entry = ConfigEntryCreate("key", "value", 0);
        ASSERT_NE(entry, nullptr);
        for (int i = 1; i <= c.values; ++i) {
            ConfigEntryReplaceValue(entry, DuplicateString(("value " + std::to_string(i)).c_str()));
        }
        for (int i = 1; i <= c.keys; ++i) {
            ConfigEntryReplaceKey(entry, DuplicateString(("key " + std::to_string(i)).c_str()));
        }
        EXPECT_EQ(blocks.Held(), 1 + (c.keys > 0 ? 1 : 0) + (c.values > 0 ? 1 : 0));
        EXPECT_EQ(std::string(entry->key), c.keys ? "key " + std::to_string(c.keys) : "key");
        EXPECT_EQ(std::string(entry->value),
                  c.values ? "value " + std::to_string(c.values) : "value");
        ConfigEntryDestroy(entry);
        EXPECT_EQ(blocks.Held(), 0);
    }
}

// A value that stands in its entry's block is copied, one of its own block is handed over.
TEST(ConfigRecordsTest, TakingAValueCopiesItOnlyFromTheEntrysOwnBlock) {
    for (bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced value" : "value made with the entry");
        const BlockCount blocks;
        ConfigEntry *to = ConfigEntryCreate("k", "old", 0);
        ConfigEntry *from = ConfigEntryCreate("k", "'new'", kConfigStripSingleQuotes);
        ASSERT_NE(to, nullptr);
        ASSERT_NE(from, nullptr);
        from->lineNumber = 7;
        if (replaced) {
            ConfigEntryReplaceValue(from, DuplicateString("newer"));
        }
        const char *given = from->value;
        ASSERT_EQ(ConfigEntryTakeValue(to, from), 1);
        EXPECT_STREQ(to->value, replaced ? "newer" : "new");
        EXPECT_EQ(to->value == given, replaced);
        EXPECT_EQ(to->quoteChar, 39);
        EXPECT_EQ(to->lineNumber, 7);
        EXPECT_EQ(blocks.Held(), 3);
        ConfigEntryDestroy(from);
        EXPECT_STREQ(to->value, replaced ? "newer" : "new");
        ConfigEntryDestroy(to);
        EXPECT_EQ(blocks.Held(), 0);
    }
}

// The entry finds its value's place behind the key's NUL, so a key that holds a NUL of its own
// is refused: its destroy freed an address inside the entry's block. A value may hold one.
TEST(ConfigRecordsTest, AKeyHoldingANulIsRefused) {
    const struct {
        const char *name;
        std::string key;
    } keys[] = {{"inside", std::string("a\0b", 3)},
                {"last", std::string("ab\0", 3)},
                {"alone", std::string(1, '\0')}};
    const BlockCount blocks;
    for (const auto &c : keys) {
        EXPECT_EQ(ConfigEntryCreateTrimmed(c.key.data(), c.key.size(), "v", 1, 0), nullptr)
            << c.name;
    }
    EXPECT_EQ(blocks.Held(), 0);
    ConfigEntry *entry = ConfigEntryCreateTrimmed("ab", 2, "x\0y", 3, 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(memcmp(entry->value, "x\0y", 4), 0);
    ConfigEntryReplaceValue(entry, DuplicateString("z"));
    ConfigEntryDestroy(entry);
    EXPECT_EQ(blocks.Held(), 0);
}

class ConfigRecordsFaultTest : public ::testing::Test {
protected:
    void TearDown() override { heap_.Disarm(); }

    HeapFaults heap_;
};

TEST_F(ConfigRecordsFaultTest, CreatesGiveNullAndKeepNothingWhenMemoryRunsOut) {
    const BlockCount blocks;
    SweepFaults(heap_, [&](FaultTrial &trial) {
        ConfigEntry *entry = trial.Armed([] { return ConfigEntryCreate("k", "v", 0); });
        EXPECT_EQ(entry == nullptr, trial.Injected());
        ConfigEntryDestroy(entry);
        EXPECT_EQ(blocks.Held(), 0);
    });
    SweepFaults(heap_, [&](FaultTrial &trial) {
        ConfigSection *section = trial.Armed([] { return ConfigSectionCreate("s", 0); });
        EXPECT_EQ(section == nullptr, trial.Injected());
        ConfigSectionDestroy(section);
        EXPECT_EQ(blocks.Held(), 0);
    });
}

TEST_F(ConfigRecordsFaultTest, TakingAValueThatMustBeCopiedChangesNothingWithoutMemory) {
    ConfigEntry *to = ConfigEntryCreate("k", "old", 0);
    ConfigEntry *from = ConfigEntryCreate("k", "new", 0);
    ASSERT_NE(to, nullptr);
    ASSERT_NE(from, nullptr);
    const BlockCount blocks;
    heap_.Arm(Fault::kPersistent, 1);
    EXPECT_EQ(ConfigEntryTakeValue(to, from), 0);
    heap_.Disarm();
    EXPECT_STREQ(to->value, "old");
    EXPECT_STREQ(from->value, "new");
    EXPECT_EQ(blocks.Held(), 0);
    ConfigEntryDestroy(from);
    ConfigEntryDestroy(to);
}

} // namespace
