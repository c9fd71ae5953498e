// Files made to break a reader: noise, NUL bytes, huge lines and counts, odd line ends, odd
// paths. Each must load with the expected status into a sane document, within a heap budget.

#include "config/document/ConfigLookup.h"
#include "config/document/ConfigNameOrder.h"
#include "config/load/ConfigLoad.h"
#include "config/text/ConfigStrings.h"

#include "tests/config/common/ConfigTestFiles.h"
#include "tests/config/common/HeapMeter.h"
#include "tests/config/common/HostileFiles.h"
#include "tests/config/common/ReferenceLines.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <set>

namespace {

// What every loaded document must be: names and values present, line numbers real lines of the
// file, lists in the order the lookups halve, and every stored name found again.
void ExpectSaneDocument(ConfigFile *document, int32_t lines) {
    EXPECT_TRUE(document->firstErrorLine == -1 ||
                (document->firstErrorLine >= 1 && document->firstErrorLine <= lines))
        << document->firstErrorLine << " of " << lines;
    int32_t count = RecordListCount(document->sections);
    for (int32_t s = 1; s <= count; ++s) {
        ConfigSection *section = ConfigFileSectionAt(document, s);
        ASSERT_NE(section->name, nullptr);
        EXPECT_TRUE(section->lineNumber >= 1 && section->lineNumber <= lines) << section->name;
        if (s > 1) {
            EXPECT_LT(CompareConfigNames(ConfigFileSectionAt(document, s - 1)->name, section->name),
                      0);
        }
        int32_t entries = RecordListCount(section->entries);
        for (int32_t e = 1; e <= entries; ++e) {
            ConfigEntry *entry = ConfigSectionEntryAt(section, e);
            ASSERT_NE(entry->key, nullptr);
            ASSERT_NE(entry->value, nullptr);
            EXPECT_TRUE(entry->lineNumber > section->lineNumber && entry->lineNumber <= lines);
            if (e > 1) {
                EXPECT_LE(CompareConfigNames(ConfigSectionEntryAt(section, e - 1)->key, entry->key),
                          0);
            }
        }
        // Every stored name is found again (a sample of the big lists keeps this quick).
        int32_t step = entries > 1000 ? entries / 1000 : 1;
        for (int32_t e = 1; e <= entries; e += step) {
            ConfigEntry *entry = ConfigSectionEntryAt(section, e);
            const char *value = nullptr;
            EXPECT_EQ(GetConfigValue(document, section->name, entry->key, &value), 1);
            EXPECT_EQ(value, entry->value);
        }
        if (entries == 0) {
            EXPECT_EQ(FindSection(document, section->name), section);
        }
    }
}

class HostileFileTest : public ConfigFileTest, public ::testing::WithParamInterface<HostileFile> {};

TEST_P(HostileFileTest, LoadsSanelyWithinItsHeapBudget) {
    const HostileFile &file = GetParam();
    std::string bytes = file.bytes ? file.bytes() : std::string();
    std::string path = HostilePath(file, folder_, bytes);
    ASSERT_FALSE(path.empty()) << "cannot make " << file.name;

    // The heap is counted from an empty document on.
    DestroyConfigFile(document_);
    size_t before = HeapBytesHeld();
    document_ = CreateConfigFile();
    ASSERT_NE(document_, nullptr);
    ResetHeapPeak();
    auto start = std::chrono::steady_clock::now();
    ConfigStatus status = LoadConfigFile(document_, path.c_str());
    auto elapsed = std::chrono::steady_clock::now() - start;
    size_t peak = HeapPeak() - before;

    EXPECT_TRUE(file.statuses.count(status)) << file.name << ": status " << status;
    size_t lines = ReferenceLines(bytes).size(); // a byte-order mark is never a line of its own
    size_t budget = file.heapPerByte * bytes.size() + file.heapPerLine * lines + size_t{64} * 1024;
    EXPECT_LE(peak, budget) << file.name;
    if (status == kConfigOk) {
        ExpectSaneDocument(document_, static_cast<int32_t>(lines));
        if (file.check) {
            file.check(document_, bytes);
        }
    } else {
        EXPECT_EQ(RecordListCount(document_->sections), 0);
    }
    // Measured, not judged: the figures show up in the test log.
    printf("[ hostile  ] %s: %zu bytes, status %d, heap peak %zu bytes, %lld ms\n", file.name,
           bytes.size(), status, peak,
           static_cast<long long>(
               std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
    DestroyConfigFile(document_);
    document_ = nullptr;
    EXPECT_EQ(HeapBytesHeld(), before) << "the document left heap blocks behind";
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFileTest, ::testing::ValuesIn(HostileFiles()),
                         HostileFileName);

} // namespace
