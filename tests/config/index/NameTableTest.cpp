// The table finds every name it was given, with its first position, whatever the hashes: names
// with hashes of their own, with the same low bits (all pointing to one slot), with few distinct
// hashes, all alike, and pointing to the end of the slots; while the slots grow under them.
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

class NameTableTest : public ::testing::TestWithParam<HashShape> {};

// 3000 names, one in five a repeat of an earlier one, added one at a time and in batches of nine
// as the index adds a list that outgrows its short length; a second group with the same names
// and hashes is never mixed up with the first.
TEST_P(NameTableTest, FindsTheFirstPositionOfEveryName) {
    constexpr int kCount = 3000;
    std::mt19937 random(7); // NOLINT(cert-msc32-c,cert-msc51-cpp): the same names each run
    Names first;
    Names second;
    first.text.reserve(kCount);
    second.text.reserve(kCount);
    std::vector<uint32_t> hashes;
    std::vector<int32_t> firstPosition;
    std::map<std::string, int32_t> seen;
    for (int i = 0; i < kCount; ++i) {
        int unique = random() % 5 == 0 && i > 0 ? static_cast<int>(random() % i) : i;
        std::string name = "name_" + std::to_string(unique);
        first.text.push_back(name);
        second.text.push_back("other_" + std::to_string(i));
        hashes.push_back(GetParam().hash(static_cast<uint32_t>(unique) * 0x9E3779B9u));
        firstPosition.push_back(seen.emplace(name, i + 1).first->second);
    }
    NameTable *table = NameTableCreate(1, NameAt);
    ASSERT_NE(table, nullptr);
    const auto group = reinterpret_cast<uintptr_t>(&first);
    const auto other = reinterpret_cast<uintptr_t>(&second);
    for (int i = 0; i < kCount;) {
        int batch = i % 100 == 0 ? 9 : 1;
        batch = std::min(batch, kCount - i);
        ASSERT_EQ(NameTableReserve(table, 2 * static_cast<uint32_t>(batch)), 1);
        for (int n = 0; n < batch; ++n, ++i) {
            const auto at = static_cast<size_t>(i);
            NameTableInsert(table, hashes[at], group, first.text[at].c_str(), i + 1);
            NameTableInsert(table, hashes[at], other, second.text[at].c_str(), i + 1);
        }
    }
    // Every name inserted holds a slot or a node, also after the slots grew under them.
    uint32_t occupied = 0;
    for (uint32_t slot = 0; slot < table->capacity; ++slot) {
        occupied += (table->slots[slot].position & 0x7FFFFFFFu) != 0 ? 1 : 0;
    }
    EXPECT_EQ(occupied, table->used);
    EXPECT_EQ(table->used + table->count, 2u * kCount);
    for (int i = 0; i < kCount; ++i) {
        const auto at = static_cast<size_t>(i);
        ASSERT_EQ(NameTableFind(table, hashes[at], group, first.text[at].c_str()),
                  firstPosition[at])
            << first.text[at];
        ASSERT_EQ(NameTableFind(table, hashes[at], other, first.text[at].c_str()), 0)
            << first.text[at];
        ASSERT_EQ(NameTableFind(table, hashes[at], other, second.text[at].c_str()), i + 1)
            << second.text[at];
    }
    EXPECT_EQ(NameTableFind(table, hashes[0], group, "absent"), 0);
    NameTableDestroy(table);
}

INSTANTIATE_TEST_SUITE_P(Hashes, NameTableTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<HashShape> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
