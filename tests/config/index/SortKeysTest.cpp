#include "config/index/SortKeys.h"
#include "config/document/ConfigEntry.h"
#include "config/document/ConfigNameOrder.h"
#include "config/document/ConfigSection.h"
#include "config/records/RecordList.h"

#include "tests/common/FaultSweep.h"
#include "tests/config/common/HeapHooks.h"
#include "tests/config/common/SortShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace {

// Names where the first compared bytes decide little: stems shorter and longer than each chunk
// of eight bytes that share their start, case and whitespace that the comparison may ignore, bytes
// from 0x80 up (also last), null names and repeats.
std::vector<std::optional<std::string>> MixedNames(uint32_t *state, int32_t count) {
    static const char *const kStems[] = {"",
                                         "a",
                                         "Ab",
                                         "abcdefg",
                                         "ABCDEFGH",
                                         "abcdefgh",
                                         "abcdefghij",
                                         "abcdefgH ij",
                                         "abcdefghIJKLMNO",
                                         "abcdefghijklmnop",
                                         "abcdefghijklmnop \t",
                                         "ABCDEFGHIJKLMNOPqrstuvw",
                                         "abcdefghijklmnopqrstuvwx",
                                         "abcdefghijklmnopqrstuvwxyz0123\t",
                                         "abcdefghijklmnopqrstuvwxyz012345",
                                         "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678",
                                         "\xe9t\xe9",
                                         "\xff\xfe"};
    static const char kAlphabet[] = {' ', '\t', 'a', 'A', 'b', 'B', '_', '\x80', '\xe9', '\xff'};
    std::vector<std::optional<std::string>> names;
    for (int32_t index = 0; index < count; ++index) {
        uint32_t pick = NextRandom(state) % 20;
        if (pick == 0) {
            names.emplace_back();
            continue;
        }
        if (pick < 4 && !names.empty()) {
            names.push_back(names[NextRandom(state) % names.size()]);
            continue;
        }
        std::string name(NextRandom(state) % 3 == 0 ? " \t" : "");
        name += kStems[NextRandom(state) % std::size(kStems)];
        for (uint32_t extra = NextRandom(state) % 5; extra > 0; --extra) {
            name += kAlphabet[NextRandom(state) % std::size(kAlphabet)];
        }
        names.emplace_back(std::move(name));
    }
    return names;
}

// Records of both kinds over the same names; lines are distinct and not in list order, so that
// equal names must be put in line order, not left where they stand. Each name has a block of its
// own size, so that the sanitizer sees a read past its end.
struct Records {
    explicit Records(const std::vector<std::optional<std::string>> &from, uint32_t *state)
        : entries(from.size()), sections(from.size()) {
        for (size_t index = 0; index < from.size(); ++index) {
            char *name = nullptr;
            if (from[index]) {
                names.push_back(std::make_unique<char[]>(from[index]->size() + 1));
                name = names.back().get();
                memcpy(name, from[index]->c_str(), from[index]->size() + 1);
            }
            auto line = static_cast<int32_t>(index * 7 + NextRandom(state) % 7);
            entries[index] = ConfigEntry{name, nullptr, line, 0};
            sections[index] = ConfigSection{name, nullptr, 0, line, 0};
        }
    }
    std::vector<std::unique_ptr<char[]>> names;
    std::vector<ConfigEntry> entries;
    std::vector<ConfigSection> sections;
};

using ListHandle = std::unique_ptr<RecordList, void (*)(RecordList *)>;

template <typename Record> ListHandle ListOf(std::vector<Record> &records) {
    ListHandle list(RecordListCreate(), RecordListDestroy);
    for (Record &record : records) {
        Record *pointer = &record;
        EXPECT_EQ(RecordListAppend(list.get(), &pointer), 1);
    }
    return list;
}

std::vector<const void *> Pointers(const RecordList *list) {
    std::vector<const void *> pointers;
    for (int32_t position = 1; position <= RecordListCount(list); ++position) {
        const void *pointer = nullptr;
        RecordListGet(list, &pointer, position);
        pointers.push_back(pointer);
    }
    return pointers;
}

struct ListKind {
    const char *name;
    int32_t (*sortWithKeys)(RecordList *, int32_t);
    RecordComparator (*order)(int32_t);
    ListHandle (*make)(Records &);
    const void *(*recordAt)(Records &, size_t);
};

const ListKind kKinds[] = {
    {"entries", SortEntryList, EntryOrderComparator,
     [](Records &records) { return ListOf(records.entries); },
     [](Records &records, size_t index) -> const void * { return &records.entries[index]; }},
    {"sections", SortSectionList, SectionOrderComparator,
     [](Records &records) { return ListOf(records.sections); },
     [](Records &records, size_t index) -> const void * { return &records.sections[index]; }},
};

// The list sorted through the keys and the same list sorted in place by the order comparator
// come out record for record alike, for lists of every length around the in-place limit.
TEST(SortKeysTest, KeyedSortGivesTheOrderComparatorsSequence) {
    uint32_t state = 20261225;
    for (const ListKind &kind : kKinds) {
        for (int32_t caseSensitive : {0, 1}) {
            for (int32_t count : {0, 1, 31, 32, 33, 100, 257, 1000, 3000}) {
                SCOPED_TRACE(std::string(kind.name) + ", caseSensitive " +
                             std::to_string(caseSensitive) + ", " + std::to_string(count) +
                             " names");
                Records records(MixedNames(&state, count), &state);
                ListHandle keyed = kind.make(records);
                ListHandle inPlace = kind.make(records);
                EXPECT_EQ(kind.sortWithKeys(keyed.get(), caseSensitive),
                          count >= kSortKeysMinCount ? 1 : 0);
                RecordListSort(inPlace.get(), kind.order(caseSensitive));
                EXPECT_EQ(Pointers(keyed.get()), Pointers(inPlace.get()));
            }
        }
    }
}

// Names that agree in the first chunk, or in all the keys carry, and differ after them, or only in
// what the comparison ignores, or in a last byte from 0x80 up: the keys must defer to the names.
TEST(SortKeysTest, EqualPrefixesDeferToTheNames) {
    std::vector<std::optional<std::string>> names = {"abcdefgh\xff",
                                                     "ABCDEFGH",
                                                     "abcdefgh ",
                                                     " abcdefgh",
                                                     "abcdefgh\t!",
                                                     "abcdefgh!",
                                                     "abcdefg\x80",
                                                     "abcdefg\xff",
                                                     "ABCDEFG",
                                                     std::nullopt,
                                                     "",
                                                     "  ",
                                                     "abcdefgh",
                                                     "abcdefg ",
                                                     "ab cdefg",
                                                     "ab\tcdefg",
                                                     "Abcdefgh",
                                                     std::nullopt};
    // The same past every chunk the keys carry.
    const std::string shared(40, 'q');
    for (const char *tail : {"\xff", "", " ", "a", "A", "\t!", "!", "\x80 "}) {
        names.emplace_back(shared + tail);
        names.emplace_back(" " + shared.substr(0, 32) + tail);
        names.emplace_back(shared.substr(0, 24) + tail);
    }
    const size_t distinct = names.size();
    while (names.size() < 2 * distinct) {
        names.push_back(names[names.size() % distinct]);
    }
    uint32_t state = 7;
    for (const ListKind &kind : kKinds) {
        for (int32_t caseSensitive : {0, 1}) {
            SCOPED_TRACE(std::string(kind.name) + ", caseSensitive " +
                         std::to_string(caseSensitive));
            Records records(names, &state);
            ListHandle keyed = kind.make(records);
            ListHandle inPlace = kind.make(records);
            ASSERT_EQ(kind.sortWithKeys(keyed.get(), caseSensitive), 1);
            RecordListSort(inPlace.get(), kind.order(caseSensitive));
            EXPECT_EQ(Pointers(keyed.get()), Pointers(inPlace.get()));
        }
    }
}

// The names of a shape, with their lines in file order: the keyed sort puts them in the order of
// the reference comparison, equal names in file order.
TEST(SortKeysTest, ShapesComeOutInTheReferenceOrder) {
    uint32_t state = 3;
    for (const SortShape &shape : kSortShapes) {
        std::vector<std::string> names = shape.make(3000);
        std::vector<std::optional<std::string>> optional(names.begin(), names.end());
        Records records(optional, &state);
        for (const ListKind &kind : kKinds) {
            SCOPED_TRACE(std::string(shape.name) + ", " + kind.name);
            ListHandle list = kind.make(records);
            ASSERT_EQ(kind.sortWithKeys(list.get(), 0), 1);
            std::vector<size_t> order(names.size());
            std::iota(order.begin(), order.end(), size_t{0});
            std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
                return ReferenceCompare(names[a], names[b]) < 0;
            });
            std::vector<const void *> expected;
            for (size_t index : order) {
                expected.push_back(kind.recordAt(records, index));
            }
            EXPECT_EQ(Pointers(list.get()), expected);
        }
    }
}

// Names of a real file's kind that share long starts and part inside them, at and around every
// eight bytes; with case, leading, inner and trailing whitespace that the comparison may ignore,
// and repeats. Lines are shuffled, so that equal names must go in line order, not list order.
std::vector<std::optional<std::string>> SharedStartNames(uint32_t *state, int32_t count) {
    static const char *const kStarts[] = {"Service.Endpoint.Binding.Http.Timeout",
                                          "Service.Endpoint.Binding.Http.Timeout.Retry",
                                          "Service.Endpoint.Binding.Https.Timeout",
                                          "Service.Endpoint.Binder",
                                          "com.example.orders.retry.count",
                                          "com.example.orders.retry.count.max.per.minute.total",
                                          "com.example.orders.retry.counter",
                                          "com.example.orders"};
    static const char *const kTails[] = {"", "_1", "_10", "_2", ".a", ".A", " b", "\tb", "~"};
    static const char *const kEnds[] = {"", "", "", " ", "\t", " \t "};
    std::vector<std::optional<std::string>> names;
    for (int32_t index = 0; index < count; ++index) {
        if (NextRandom(state) % 6 == 0 && !names.empty()) {
            names.push_back(names[NextRandom(state) % names.size()]);
            continue;
        }
        std::string name(NextRandom(state) % 5 == 0 ? " " : "");
        name += kStarts[NextRandom(state) % std::size(kStarts)];
        for (char &c : name) {
            if (NextRandom(state) % 16 == 0) {
                c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            }
        }
        name += kTails[NextRandom(state) % std::size(kTails)];
        name += kEnds[NextRandom(state) % std::size(kEnds)];
        names.emplace_back(std::move(name));
    }
    return names;
}

TEST(SortKeysTest, SharedStartsComeOutInTheReferenceOrder) {
    uint32_t state = 20261225;
    for (int file = 0; file < 20; ++file) {
        const int32_t count = 40 + static_cast<int32_t>(NextRandom(&state) % 2000);
        std::vector<std::optional<std::string>> names = SharedStartNames(&state, count);
        Records records(names, &state);
        std::vector<int32_t> lines(names.size());
        std::iota(lines.begin(), lines.end(), 1);
        for (size_t i = lines.size(); i > 1; --i) {
            std::swap(lines[i - 1], lines[NextRandom(&state) % i]);
        }
        for (size_t index = 0; index < names.size(); ++index) {
            records.entries[index].lineNumber = lines[index];
            records.sections[index].lineNumber = lines[index];
        }
        for (const ListKind &kind : kKinds) {
            for (int32_t caseSensitive : {0, 1}) {
                SCOPED_TRACE("file " + std::to_string(file) + ", " + kind.name +
                             ", caseSensitive " + std::to_string(caseSensitive));
                ListHandle list = kind.make(records);
                ASSERT_EQ(kind.sortWithKeys(list.get(), caseSensitive), 1);
                std::vector<size_t> order(names.size());
                std::iota(order.begin(), order.end(), size_t{0});
                std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
                    int32_t byName = ReferenceCompare(*names[a], *names[b], caseSensitive != 0);
                    return byName != 0 ? byName < 0 : lines[a] < lines[b];
                });
                std::vector<const void *> expected;
                for (size_t index : order) {
                    expected.push_back(kind.recordAt(records, index));
                }
                EXPECT_EQ(Pointers(list.get()), expected);
            }
        }
    }
}

// When the keys cannot be allocated the list is sorted in place, to the same sequence, and no
// block is left behind either way.
TEST(SortKeysTest, NoMemoryForTheKeysSortsInPlaceAlike) {
    uint32_t state = 99;
    Records records(MixedNames(&state, 500), &state);
    HeapFaults heap;
    for (const ListKind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        ListHandle expected = kind.make(records);
        RecordListSort(expected.get(), kind.order(0));
        const auto body = [&](FaultTrial &trial) {
            ListHandle list = kind.make(records);
            const int64_t before = HeapBlocksOutstanding();
            int32_t keyed = trial.Armed([&] { return kind.sortWithKeys(list.get(), 0); });
            EXPECT_EQ(keyed, trial.Injected() ? 0 : 1);
            EXPECT_EQ(HeapBlocksOutstanding(), before);
            EXPECT_EQ(Pointers(list.get()), Pointers(expected.get()));
        };
        SweepFaults(heap, body);
    }
}

} // namespace
