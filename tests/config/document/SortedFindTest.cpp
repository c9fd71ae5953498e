#include "config/document/ConfigEntry.h"
#include "config/document/ConfigNameOrder.h"
#include "config/document/ConfigSection.h"
#include "config/records/RecordList.h"

#include "tests/config/common/SortShapes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Short names of few bytes, whitespace among them at the start, inside and at the end, so that
// many names agree far and part where the comparison ignores or keeps whitespace.
std::string SmallName(uint32_t *state) {
    static const char kBytes[] = {'a', 'A', 'b', ' ', '\t', '~'};
    std::string name;
    for (uint32_t length = NextRandom(state) % 7; length > 0; --length) {
        name += kBytes[NextRandom(state) % sizeof kBytes];
    }
    return name;
}

using ListHandle = std::unique_ptr<RecordList, void (*)(RecordList *)>;

// Halving that reads each name from where it agrees with both bounds finds what a search front
// to back finds, in lists of every length, for names stored and not stored.
TEST(SortedFindTest, FindsTheFirstEqualNameAsTheScanDoes) {
    uint32_t state = 515;
    for (int32_t caseSensitive : {0, 1}) {
        for (int32_t count : {1, 2, 3, 5, 17, 64, 300}) {
            SCOPED_TRACE("caseSensitive " + std::to_string(caseSensitive) + ", " +
                         std::to_string(count) + " names");
            std::vector<std::string> names;
            for (int32_t i = 0; i < count; ++i) {
                names.push_back(SmallName(&state));
            }
            std::vector<ConfigEntry> entries;
            std::vector<ConfigSection> sections;
            for (int32_t i = 0; i < count; ++i) {
                entries.push_back(ConfigEntry{names[i].data(), nullptr, i + 1, 0});
                sections.push_back(ConfigSection{names[i].data(), nullptr, 0, i + 1, 0});
            }
            ListHandle entryList(RecordListCreate(), RecordListDestroy);
            ListHandle sectionList(RecordListCreate(), RecordListDestroy);
            for (int32_t i = 0; i < count; ++i) {
                ConfigEntry *entry = &entries[i];
                ConfigSection *section = &sections[i];
                ASSERT_EQ(RecordListAppend(entryList.get(), &entry), 1);
                ASSERT_EQ(RecordListAppend(sectionList.get(), &section), 1);
            }
            RecordListSort(entryList.get(), EntryOrderComparator(caseSensitive));
            RecordListSort(sectionList.get(), SectionOrderComparator(caseSensitive));
            for (int wanted = 0; wanted < 200; ++wanted) {
                std::string name = wanted % 2 == 0 ? SmallName(&state) : names[wanted % count];
                EXPECT_EQ(FindSortedEntry(entryList.get(), caseSensitive, name.c_str()),
                          RecordListFind(entryList.get(), name.c_str(),
                                         EntryKeyComparator(caseSensitive)))
                    << '"' << name << '"';
                EXPECT_EQ(FindSortedSection(sectionList.get(), caseSensitive, name.c_str()),
                          RecordListFind(sectionList.get(), name.c_str(),
                                         SectionNameComparator(caseSensitive)))
                    << '"' << name << '"';
            }
        }
    }
}

} // namespace
