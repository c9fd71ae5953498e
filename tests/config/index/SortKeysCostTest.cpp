#include "config/document/ConfigEntry.h"
#include "config/document/ConfigNameOrder.h"
#include "config/index/SortKeys.h"
#include "config/records/RecordList.h"

#include "tests/config/common/NameHooks.h"
#include "tests/config/common/SortShapes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Names a file may hold to make the sort read their shared starts again and again: what the
// sort keys read must stay within a few times the bytes the names have, whatever they share.
std::string Suffix(uint32_t *state) {
    std::string suffix = ".";
    for (uint32_t length = 2 + NextRandom(state) % 12; length > 0; --length) {
        suffix += static_cast<char>('0' + NextRandom(state) % 10);
    }
    return suffix;
}

// The same 1024-byte start, each name's in its own letter case, then a short tail.
std::vector<std::string> CaseVariedStarts(uint32_t *state) {
    std::vector<std::string> names;
    for (int i = 0; i < 400; ++i) {
        names.push_back(InOwnCase(LongSharedStart(), state) + Suffix(state));
    }
    return names;
}

// The shared start, and names that part from it a little further in at every step of it, so
// that every depth the sort reaches still holds one name that differs.
std::vector<std::string> PartingLadder(uint32_t *state) {
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i) {
        names.push_back(LongSharedStart() + Suffix(state));
    }
    for (size_t depth = 20; depth < LongSharedStart().size(); depth += 40) {
        names.push_back(LongSharedStart().substr(0, depth) + "~" + Suffix(state));
    }
    return names;
}

// Long runs of blanks inside the names, which the comparison keeps (only trailing ones end a
// name); some names part from the others inside the run.
std::vector<std::string> InnerBlanks(uint32_t *state) {
    std::vector<std::string> names;
    for (int i = 0; i < 100; ++i) {
        names.push_back("k" + std::string(2000, ' ') + "v" + Suffix(state));
    }
    for (size_t blanks = 5; blanks < 2000; blanks += 45) {
        names.push_back("k" + std::string(blanks, ' ') + "\tv" + Suffix(state));
    }
    return names;
}

struct CostShape {
    const char *name;
    std::vector<std::string> (*make)(uint32_t *state);
};

const CostShape kCostShapes[] = {
    {"CaseVariedStarts", CaseVariedStarts},
    {"PartingLadder", PartingLadder},
    {"InnerBlanks", InnerBlanks},
};

TEST(SortKeysCostTest, ReadsAFewTimesTheNamesBytesWhateverTheyShare) {
    for (const CostShape &shape : kCostShapes) {
        for (int32_t caseSensitive : {0, 1}) {
            SCOPED_TRACE(std::string(shape.name) + ", caseSensitive " +
                         std::to_string(caseSensitive));
            uint32_t state = 2027;
            std::vector<std::string> names = shape.make(&state);
            for (size_t i = names.size(); i > 1; --i) {
                std::swap(names[i - 1], names[NextRandom(&state) % i]);
            }
            std::vector<ConfigEntry> entries;
            int64_t nameBytes = 0;
            for (size_t index = 0; index < names.size(); ++index) {
                entries.push_back(
                    ConfigEntry{names[index].data(), nullptr, static_cast<int32_t>(index + 1), 0});
                nameBytes += static_cast<int64_t>(names[index].size() + 1);
            }
            std::unique_ptr<RecordList, void (*)(RecordList *)> list(RecordListCreate(),
                                                                     RecordListDestroy);
            for (ConfigEntry &entry : entries) {
                ConfigEntry *pointer = &entry;
                ASSERT_EQ(RecordListAppend(list.get(), &pointer), 1);
            }
            ResetNameComparisons();
            ASSERT_EQ(SortEntryList(list.get(), caseSensitive), 1);
            const int64_t read = NameBytes();
            EXPECT_LE(2 * read, 7 * nameBytes)
                << static_cast<double>(read) / static_cast<double>(nameBytes)
                << " times the names' bytes";
            ASSERT_EQ(RecordListInStrictOrder(list.get(), EntryOrderComparator(caseSensitive)), 1);
        }
    }
}

} // namespace
