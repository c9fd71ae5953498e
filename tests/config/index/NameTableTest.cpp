// The table finds every name it was given, with its first position, whatever the hashes: names
// with hashes of their own, with the same low bits (all pointing to one slot), with few distinct
// hashes, all alike, and pointing to the end of the slots; while the slots grow under them; and
// so do tables of their own that share one tree.
#include "config/index/NameTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// The caller's list: every name of one group at its 1-based position.
struct Names {
    std::vector<std::string> text;
};

const char *NameAt(uintptr_t group, int32_t position) {
    const auto *names = reinterpret_cast<const Names *>(group);
    if (position < 1 || position > static_cast<int32_t>(names->text.size())) {
        return nullptr;
    }
    return names->text[static_cast<size_t>(position) - 1].c_str();
}

struct HashShape {
    const char *name;
    uint32_t (*hash)(uint32_t own);
};

void PrintTo(const HashShape &shape, std::ostream *out) {
    *out << shape.name;
}

const HashShape kShapes[] = {
    {"Own", [](uint32_t own) { return own; }},
    {"LowBitsAlike", [](uint32_t own) { return (own & 0xFFFF0000u) | 0x5EEDu; }},
    {"FewHashes", [](uint32_t own) { return (own % 61) * 0x01010101u; }},
    {"AllAlike", [](uint32_t) { return 0x5EEDu; }},
    // Every name points to one of the last four slots of every table: the runs of names come
    // round to the first slots, and growing must keep each within reach of where it points.
    {"AtTheEnd", [](uint32_t own) { return (own & 0xFFFF0000u) | (0xFFFFu - (own >> 16) % 4); }},
};

// 3000 names, one in five a repeat of an earlier one, and a second group with the same hashes.
struct TwoGroups {
    Names first;
    Names second;
    std::vector<uint32_t> hashes;
    std::vector<int32_t> firstPosition;

    static constexpr int kCount = 3000;

    explicit TwoGroups(const HashShape &shape) {
        std::mt19937 random(7); // NOLINT(cert-msc32-c,cert-msc51-cpp): the same names each run
        std::map<std::string, int32_t> seen;
        for (int i = 0; i < kCount; ++i) {
            int unique = random() % 5 == 0 && i > 0 ? static_cast<int>(random() % i) : i;
            std::string name = "name_" + std::to_string(unique);
            first.text.push_back(name);
            second.text.push_back("other_" + std::to_string(i));
            hashes.push_back(shape.hash(static_cast<uint32_t>(unique) * 0x9E3779B9u));
            firstPosition.push_back(seen.emplace(name, i + 1).first->second);
        }
    }

    uintptr_t Group() const { return reinterpret_cast<uintptr_t>(&first); }
    uintptr_t Other() const { return reinterpret_cast<uintptr_t>(&second); }

    // Adds the names one at a time and in batches of nine as the index adds a list that
    // outgrows its short length: the first group's to `one`, the second's to `two`, their
    // overflow to the table's tree.
    void Fill(NameTable *table, NameSlots *one, NameSlots *two) const {
        for (int i = 0; i < kCount;) {
            int batch = i % 100 == 0 ? 9 : 1;
            batch = std::min(batch, kCount - i);
            // Room is made for the names to come, so slots that take both groups get it at once.
            auto more = static_cast<uint32_t>(batch);
            ASSERT_EQ(NameSlotsReserve(table, one, one == two ? 2 * more : more), 1);
            ASSERT_EQ(NameSlotsReserve(table, two, one == two ? 2 * more : more), 1);
            for (int n = 0; n < batch; ++n, ++i) {
                const auto at = static_cast<size_t>(i);
                NameSlotsInsert(table, one, hashes[at], Group(), first.text[at].c_str(), i + 1);
                NameSlotsInsert(table, two, hashes[at], Other(), second.text[at].c_str(), i + 1);
            }
        }
    }

    // Each finds its group's names at their first positions, and nothing of the other.
    void ExpectFound(const NameTable *table, const NameSlots *one, const NameSlots *two) const {
        for (int i = 0; i < kCount; ++i) {
            const auto at = static_cast<size_t>(i);
            ASSERT_EQ(NameSlotsFind(table, one, hashes[at], Group(), first.text[at].c_str()),
                      firstPosition[at])
                << first.text[at];
            ASSERT_EQ(NameSlotsFind(table, two, hashes[at], Other(), first.text[at].c_str()), 0)
                << first.text[at];
            ASSERT_EQ(NameSlotsFind(table, two, hashes[at], Other(), second.text[at].c_str()),
                      i + 1)
                << second.text[at];
        }
        EXPECT_EQ(NameSlotsFind(table, one, hashes[0], Group(), "absent"), 0);
    }
};

uint32_t OccupiedSlots(const NameSlots *slots) {
    uint32_t occupied = 0;
    for (uint32_t slot = 0; slot < slots->capacity; ++slot) {
        occupied += (slots->slots[slot].position & 0x7FFFFFFFu) != 0 ? 1 : 0;
    }
    return occupied;
}

// Each group in slots of its own beside one table whose tree takes the overflow of both, filled.
struct SlotsBesideATable {
    NameTable table = {};
    NameSlots one = {};
    NameSlots two = {};

    explicit SlotsBesideATable(const TwoGroups &names) {
        NameTableInit(&table, 1, NameAt);
        names.Fill(&table, &one, &two);
    }
    ~SlotsBesideATable() {
        NameSlotsRelease(&one);
        NameSlotsRelease(&two);
        NameTableRelease(&table);
    }
    SlotsBesideATable(const SlotsBesideATable &) = delete;
    SlotsBesideATable &operator=(const SlotsBesideATable &) = delete;
};

class NameTableTest : public ::testing::TestWithParam<HashShape> {};

// Both groups in the table's own slots are never mixed up, also after the slots grew under them.
TEST_P(NameTableTest, FindsTheFirstPositionOfEveryName) {
    const TwoGroups names(GetParam());
    NameTable *table = NameTableCreate(1, NameAt);
    ASSERT_NE(table, nullptr);
    names.Fill(table, &table->own, &table->own);
    // Every name inserted holds a slot or a node.
    EXPECT_EQ(OccupiedSlots(&table->own), table->own.used);
    EXPECT_EQ(table->own.used + table->count, 2u * TwoGroups::kCount);
    names.ExpectFound(table, &table->own, &table->own);
    NameTableDestroy(table);
}

// Each group in slots of its own beside one table: the overflow of both lies in the table's
// tree, and each finds only its own names.
TEST_P(NameTableTest, SlotsOfTheirOwnFindTheirOwnNames) {
    const TwoGroups names(GetParam());
    SlotsBesideATable both(names);
    NameTable &table = both.table;
    NameSlots &one = both.one;
    NameSlots &two = both.two;
    EXPECT_EQ(table.own.capacity, 0u);
    EXPECT_EQ(table.count, one.inTree + two.inTree);
    EXPECT_EQ(OccupiedSlots(&one) + one.inTree, static_cast<uint32_t>(TwoGroups::kCount));
    EXPECT_EQ(OccupiedSlots(&two) + two.inTree, static_cast<uint32_t>(TwoGroups::kCount));
    names.ExpectFound(&table, &one, &two);
}

// Freeing the slots of every third name leaves every other name findable at its first position
// still held, whatever the hashes (runs that come round the end of the slots among them): the
// names behind a freed slot move back, none out of reach. A name in the tree keeps its node.
TEST_P(NameTableTest, FreedSlotsLeaveTheOtherNamesFindable) {
    const TwoGroups names(GetParam());
    SlotsBesideATable both(names);
    NameTable &table = both.table;
    NameSlots &one = both.one;
    std::map<std::string, std::vector<int32_t>> held; // a name's positions still held, in order
    uint32_t freed = 0;
    for (int i = 0; i < TwoGroups::kCount; ++i) {
        const auto at = static_cast<size_t>(i);
        if (i % 3 == 0 && NameSlotsRemove(&one, names.hashes[at], i + 1) == 1) {
            ++freed;
            continue;
        }
        held[names.first.text[at]].push_back(i + 1);
    }
    EXPECT_GT(freed, 0u);
    EXPECT_EQ(OccupiedSlots(&one), one.used);
    EXPECT_EQ(OccupiedSlots(&one) + one.inTree + freed, static_cast<uint32_t>(TwoGroups::kCount));
    for (int i = 0; i < TwoGroups::kCount; ++i) {
        const auto at = static_cast<size_t>(i);
        const std::string &name = names.first.text[at];
        const int32_t expected = held.count(name) != 0 ? held[name].front() : 0;
        ASSERT_EQ(NameSlotsFind(&table, &one, names.hashes[at], names.Group(), name.c_str()),
                  expected)
            << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Hashes, NameTableTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<HashShape> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
