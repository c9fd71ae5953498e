/*
 * Exercises the record list: one block with a 24-byte header of six 32-bit words, followed by
 * records of a fixed size that are addressed by position from 1. Most tests build a list with
 * IntList, change or search it, and read it back with Contents. The sort tests compare the outcome
 * with std::sort and use comparators that count, work against the sort or contradict themselves,
 * to bound its cost and show that it keeps the records. Lists are created and destroyed within
 * each test; comparators that need state keep it per thread.
 */
#include "config/records/RecordList.h"

#include "tests/config/common/RecordListHeader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Preset in output variables: no record in these tests has this value, so finding it afterwards
// shows that a call wrote nothing.
constexpr int32_t kUntouched = -777;

// A list of 4-byte integers with the given records.
RecordList *IntList(const std::vector<int32_t> &values) {
    // The caller owns the list and ends it with RecordListDestroy.
    RecordList *list = RecordListCreateWithSize(sizeof(int32_t));
    for (int32_t value : values) {
        if (RecordListAppend(list, &value) != 1) {
            // The ASSERT macros return without a value and so cannot be used in a function that
            // returns one; this records the failure and goes on.
            ADD_FAILURE() << "append failed";
        }
    }
    return list;
}

std::vector<int32_t> Contents(const RecordList *list) {
    std::vector<int32_t> values;
    for (int32_t position = 1; position <= RecordListCount(list); ++position) {
        // Set anew for each position, so that a record that could not be read shows up as
        // kUntouched and not as a copy of the one before.
        int32_t value = kUntouched;
        RecordListGet(list, &value, position);
        values.push_back(value);
    }
    return values;
}

TEST(RecordListTest, NewListHasTheHeaderAndNoRecords) {
    RecordList *list = RecordListCreate();
    ASSERT_NE(list, nullptr);
    // Six words of four bytes; without records the block is just the header.
    ASSERT_EQ(list->size, 24u);
    EXPECT_EQ(HeaderWord(list, 0), 0x4C495354u);
    EXPECT_EQ(memcmp(list->data, "TSIL", 4), 0); // "LIST" as a little-endian word
    EXPECT_EQ(HeaderWord(list, 1), 10u);
    EXPECT_EQ(HeaderWord(list, 2), 4u);
    EXPECT_EQ(HeaderWord(list, 3), 0u); // capacity
    // Without a size given, records are as large as a pointer.
    EXPECT_EQ(HeaderWord(list, 4), sizeof(void *));
    EXPECT_EQ(HeaderWord(list, 5), 0u); // count
    EXPECT_EQ(RecordListCount(list), 0);
    EXPECT_EQ(RecordListCapacity(list), 0);
    RecordListDestroy(list);
}

// A list whose records start right behind its handle: the same header; the first records need
// no heap block, and the first append past them moves the list to one of its own, records kept,
// while capacity grows one record at a time throughout.
TEST(RecordListTest, ListBehindItsHandleMovesToTheHeapOnlyWhenItOutgrowsItsRoom) {
    struct {
        RecordList list;
        // Has to follow the handle directly, as the list takes the bytes right behind itself for
        // its data. It holds the header and three pointers.
        unsigned char storage[kRecordListHeaderSize + 3 * sizeof(void *)];
    } owner{};
    RecordList &list = owner.list;
    RecordListInitBehind(&list, 3);
    ASSERT_EQ(list.data, owner.storage);
    ASSERT_EQ(list.size, 24u);
    EXPECT_EQ(list.allocated, 24u + 3 * sizeof(void *));
    EXPECT_EQ(HeaderWord(&list, 0), 0x4C495354u);
    EXPECT_EQ(HeaderWord(&list, 1), 10u);
    EXPECT_EQ(HeaderWord(&list, 2), 4u);
    EXPECT_EQ(HeaderWord(&list, 4), sizeof(void *));
    EXPECT_EQ(RecordListCount(&list), 0);
    // The room for three records is not reported as capacity; that still starts at 0 and follows
    // the appends.
    EXPECT_EQ(RecordListCapacity(&list), 0);
    int32_t values[5] = {1, 2, 3, 4, 5};
    for (int32_t &value : values) {
        void *record = &value;
        ASSERT_EQ(RecordListAppend(&list, &record), 1);
        // Values 1 to 3 fill the storage; the fourth append needs 24 bytes plus four pointers and
        // moves the list to the heap.
        EXPECT_EQ(list.data == owner.storage, value <= 3) << value;
        EXPECT_EQ(RecordListCapacity(&list), value);
        EXPECT_EQ(list.size, 24u + value * sizeof(void *));
    }
    for (int32_t position = 1; position <= 5; ++position) {
        void *record = nullptr;
        RecordListGet(&list, &record, position);
        EXPECT_EQ(record, &values[position - 1]);
    }
    // Release and not destroy: the handle is part of a local struct and must not be freed.
    RecordListRelease(&list);
    EXPECT_EQ(list.data, nullptr);
    EXPECT_EQ(RecordListCount(&list), 0);
}

// Each object once, in list order; then the list is empty but keeps its capacity. Lists of
// records other than pointers are left alone.
TEST(RecordListTest, DestroyObjectsDestroysEachInOrderAndEmptiesTheList) {
    // Static, so that the lambda can use it without a capture and still convert to a plain
    // function pointer. It outlives the test, hence the clear before use.
    static std::vector<std::string> destroyed;
    destroyed.clear();
    const auto destroy = [](void *object) {
        destroyed.push_back(*static_cast<std::string *>(object));
        delete static_cast<std::string *>(object);
    };
    RecordList *list = RecordListCreate();
    for (const char *name : {"a", "b", "c"}) {
        std::string *object = new std::string(name);
        ASSERT_EQ(RecordListAppend(list, &object), 1);
    }
    RecordListDestroyObjects(list, destroy);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(RecordListCount(list), 0);
    EXPECT_EQ(RecordListCapacity(list), 3);
    // The list is empty now, so a second call finds nothing to destroy; doing it again would
    // delete the same strings twice.
    RecordListDestroyObjects(list, destroy);
    RecordListDestroyObjects(nullptr, destroy);
    EXPECT_EQ(destroyed.size(), 3u);
    RecordListDestroy(list);

    // A one-byte record cannot hold a pointer. The list must see that from its record size and
    // leave the record in place, as treating it as an address would be fatal.
    RecordList *bytes = RecordListCreateWithSize(1);
    ASSERT_EQ(RecordListAppend(bytes, "x"), 1);
    RecordListDestroyObjects(bytes, destroy);
    EXPECT_EQ(RecordListCount(bytes), 1);
    EXPECT_EQ(destroyed.size(), 3u);
    RecordListDestroy(bytes);
}

TEST(RecordListTest, EachAppendToAFullListGrowsItByOneRecord) {
    RecordList *list = RecordListCreate();
    ASSERT_NE(list, nullptr);
    for (int32_t n = 1; n <= 5; ++n) {
        // The record is the address of n, and only that address is copied. The records are counted
        // here, not followed.
        void *record = &n;
        ASSERT_EQ(RecordListAppend(list, &record), 1);
        EXPECT_EQ(RecordListCount(list), n);
        EXPECT_EQ(RecordListCapacity(list), n);
        EXPECT_EQ(list->size, 24u + n * sizeof(void *));
        EXPECT_EQ(HeaderWord(list, 3), static_cast<uint32_t>(n));
        EXPECT_EQ(HeaderWord(list, 5), static_cast<uint32_t>(n));
    }
    RecordListDestroy(list);
}

// The block under the list keeps a reserve of its own, but what the list says of itself stays
// exact: capacity, count and block size grow by one record per append.
TEST(RecordListTest, ManyAppendsKeepCapacityAndSizeExactOverAReserve) {
    RecordList *list = RecordListCreateWithSize(sizeof(int32_t));
    ASSERT_NE(list, nullptr);
    for (int32_t n = 1; n <= 20000; ++n) {
        ASSERT_EQ(RecordListAppend(list, &n), 1);
        ASSERT_EQ(RecordListCapacity(list), n);
        ASSERT_EQ(HeaderWord(list, 3), static_cast<uint32_t>(n));
        ASSERT_EQ(HeaderWord(list, 5), static_cast<uint32_t>(n));
        // Exact at each step: after 20000 appends the size is 24 + 80000 = 80024 bytes, whatever
        // is allocated.
        ASSERT_EQ(list->size, 24u + static_cast<uint32_t>(n) * 4);
        ASSERT_GE(list->allocated, list->size);
    }
    // The reserve may at most double the block: no more than 160048 bytes for the final 80024.
    EXPECT_LE(list->allocated, 2 * list->size);
    std::vector<int32_t> values = Contents(list);
    for (int32_t n = 1; n <= 20000; ++n) {
        ASSERT_EQ(values[n - 1], n);
    }
    RecordListDestroy(list);
}

TEST(RecordListTest, ListsHoldPointers) {
    std::string a = "a", b = "b";
    RecordList *list = RecordListCreate();
    const std::string *pa = &a, *pb = &b;
    // The record is the pointer itself, so append takes the pointer's address.
    ASSERT_EQ(RecordListAppend(list, &pa), 1);
    ASSERT_EQ(RecordListAppend(list, &pb), 1);
    const std::string *got = nullptr;
    RecordListGet(list, &got, 2);
    EXPECT_EQ(got, &b);
    // RecordListAt points at the record inside the list, which makes it a pointer to a pointer
    // here.
    EXPECT_EQ(*static_cast<const std::string **>(RecordListAt(list, 1)), &a);
    RecordListDestroy(list);
}

TEST(RecordListTest, NullRecordAppendsZeroBytes) {
    RecordList *list = IntList({5});
    ASSERT_EQ(RecordListAppend(list, nullptr), 1);
    EXPECT_EQ(Contents(list), (std::vector<int32_t>{5, 0}));
    RecordListDestroy(list);
}

struct PositionCase {
    std::vector<int32_t> records;
    int32_t position;
    int32_t expected; // kUntouched: nothing selected
};

// -1 selects the first record, 0 the last, and 1 up to the count the record at that place.
// Anything else selects nothing, and neither do -1 and 0 on an empty list. RecordListGet and
// RecordListAt have to agree on this.
TEST(RecordListTest, PositionsSelectFirstLastOrOneRecord) {
    const PositionCase cases[] = {
        {{}, -1, kUntouched},
        {{}, 0, kUntouched},
        {{}, 1, kUntouched},
        {{10, 20, 30}, -1, 10},
        {{10, 20, 30}, 0, 30},
        {{10, 20, 30}, 1, 10},
        {{10, 20, 30}, 2, 20},
        {{10, 20, 30}, 3, 30},
        {{10, 20, 30}, 4, kUntouched},
        {{10, 20, 30}, -2, kUntouched},
        {{10, 20, 30}, INT32_MIN, kUntouched},
        {{10, 20, 30}, INT32_MAX, kUntouched},
    };
    for (const PositionCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.records.size() << " records, position " << c.position);
        RecordList *list = IntList(c.records);
        int32_t got = kUntouched;
        // Nothing is written when the position selects no record, so the preset value survives.
        RecordListGet(list, &got, c.position);
        EXPECT_EQ(got, c.expected);
        const int32_t *at = static_cast<const int32_t *>(RecordListAt(list, c.position));
        if (c.expected == kUntouched) {
            EXPECT_EQ(at, nullptr);
        } else {
            ASSERT_NE(at, nullptr);
            EXPECT_EQ(*at, c.expected);
        }
        RecordListDestroy(list);
    }
}

struct RemoveCase {
    int32_t position;
    int32_t removed; // kUntouched: nothing removed
    std::vector<int32_t> left;
};

// Positions mean the same as for RecordListGet: 0 takes the last record and -1 the first. One that
// selects nothing leaves both the list and the destination unchanged.
TEST(RecordListTest, RemoveMovesTheRestForwardAndKeepsTheCapacity) {
    const RemoveCase cases[] = {
        {0, 30, {10, 20}},
        {-1, 10, {20, 30}},
        {2, 20, {10, 30}},
        {3, 30, {10, 20}},
        {4, kUntouched, {10, 20, 30}},
        {-2, kUntouched, {10, 20, 30}},
    };
    for (const RemoveCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position);
        RecordList *list = IntList({10, 20, 30});
        int32_t removed = kUntouched;
        RecordListRemove(list, &removed, c.position);
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(Contents(list), c.left);
        // Removing lowers the count only; the slot stays for a later append.
        EXPECT_EQ(RecordListCapacity(list), 3);
        // Without a destination the record just goes.
        RecordListRemove(list, nullptr, -1);
        // One fewer than after the first removal: two left when the position selected nothing,
        // otherwise one.
        EXPECT_EQ(RecordListCount(list), static_cast<int32_t>(c.left.size()) - 1);
        RecordListDestroy(list);
    }
}

// Both ends are included and count from 1. A range that is reversed or reaches outside the list
// removes nothing and is not cut to fit: 4..6 of five records leaves all five. Here 0 and -1 do
// not stand for the last and first record.
TEST(RecordListTest, RemoveRangeMovesTheRestForwardOnce) {
    const struct {
        int32_t first, last;
        std::vector<int32_t> left;
    } cases[] = {
        {2, 4, {1, 5}},          {1, 5, {}},
        {1, 1, {2, 3, 4, 5}},    {5, 5, {1, 2, 3, 4}},
        {4, 5, {1, 2, 3}},       {1, 3, {4, 5}},
        {3, 2, {1, 2, 3, 4, 5}}, {0, 2, {1, 2, 3, 4, 5}},
        {4, 6, {1, 2, 3, 4, 5}}, {-1, 0, {1, 2, 3, 4, 5}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        RecordList *list = IntList({1, 2, 3, 4, 5});
        RecordListRemoveRange(list, c.first, c.last);
        EXPECT_EQ(Contents(list), c.left);
        EXPECT_EQ(RecordListCapacity(list), 5);
        RecordListDestroy(list);
    }
    RecordListRemoveRange(nullptr, 1, 1);
}

TEST(RecordListTest, RemovedSlotsAreReusedByLaterAppends) {
    RecordList *list = IntList({1, 2, 3});
    RecordListRemove(list, nullptr, 1);
    // Count 2 is below capacity 3, so the append fills the free third slot and the capacity does
    // not grow.
    int32_t four = 4;
    ASSERT_EQ(RecordListAppend(list, &four), 1);
    EXPECT_EQ(RecordListCapacity(list), 3);
    EXPECT_EQ(Contents(list), (std::vector<int32_t>{2, 3, 4}));
    RecordListDestroy(list);
}

TEST(RecordListTest, NullListsAndEmptyListsDoNothing) {
    int32_t value = 1, got = kUntouched;
    EXPECT_EQ(RecordListCount(nullptr), 0);
    EXPECT_EQ(RecordListAppend(nullptr, &value), 0);
    RecordListGet(nullptr, &got, 1);
    RecordListRemove(nullptr, &got, 1);
    // One check for both calls above: neither may write to its destination when there is no list.
    EXPECT_EQ(got, kUntouched);
    EXPECT_EQ(RecordListAt(nullptr, 1), nullptr);
    EXPECT_EQ(RecordListFind(nullptr, &value, nullptr), 0);
    EXPECT_EQ(RecordListFindSorted(nullptr, &value, nullptr), 0);
    RecordListSort(nullptr, nullptr);
    RecordListDestroy(nullptr);

    RecordList *list = IntList({});
    RecordListRemove(list, &got, 0);
    EXPECT_EQ(got, kUntouched);
    EXPECT_EQ(RecordListCount(list), 0);
    EXPECT_EQ(RecordListFind(list, &value, nullptr), 0);
    EXPECT_EQ(RecordListFindSorted(list, &value, nullptr), 0);
    RecordListSort(list, nullptr);
    RecordListDestroy(list);
}

TEST(RecordListTest, AppendThatWouldOverflowTheBlockSizeFailsAndChangesNothing) {
    // The header plus one record of this size does not fit a 32-bit block size.
    RecordList *list = RecordListCreateWithSize(UINT32_MAX - 16);
    // Creating succeeds because only the header is needed until the first append.
    ASSERT_NE(list, nullptr);
    unsigned char *data = list->data;
    // 24 + 4294967279 is 7 more than 2^32, so a sum that wrapped would ask for a block of 7 bytes.
    // The append has to notice before it touches count, capacity or data.
    EXPECT_EQ(RecordListAppend(list, nullptr), 0);
    EXPECT_EQ(RecordListCount(list), 0);
    EXPECT_EQ(RecordListCapacity(list), 0);
    EXPECT_EQ(list->size, 24u);
    EXPECT_EQ(list->data, data);
    RecordListDestroy(list);
    // A record size of zero is refused outright.
    EXPECT_EQ(RecordListCreateWithSize(0), nullptr);
}

int32_t CompareTens(const void *key, const void *record) {
    // Matches by tens, so that several records can be equal.
    int32_t k = *static_cast<const int32_t *>(key) / 10;
    int32_t r = *static_cast<const int32_t *>(record) / 10;
    return k < r ? -1 : (k > r ? 1 : 0);
}

TEST(RecordListTest, FindReturnsTheFirstMatch) {
    RecordList *list = IntList({5, 21, 22, 23, 30});
    int32_t key = 25;
    // 25 / 10 is 2, as for 21, 22 and 23; the first of them stands at position 2.
    EXPECT_EQ(RecordListFind(list, &key, CompareTens), 2);
    // Without a comparator the bytes must be equal, and no record is 25. The result 0 means not
    // found, which is unambiguous as positions start at 1.
    EXPECT_EQ(RecordListFind(list, &key, nullptr), 0);
    key = 23;
    EXPECT_EQ(RecordListFind(list, &key, nullptr), 4);
    EXPECT_EQ(RecordListFind(list, nullptr, nullptr), 0);
    RecordListDestroy(list);
}

TEST(RecordListTest, FindSortedOnTenTwentyThirty) {
    RecordList *list = IntList({10, 20, 30});
    const struct {
        int32_t key;
        int32_t position;
    } cases[] = {{10, 1}, {20, 2}, {30, 3}, {25, 0}, {5, 0}, {35, 0}};
    for (const auto &c : cases) {
        // The default comparison goes by bytes in memory. For these keys, all below 256, that
        // order is the numeric one.
        EXPECT_EQ(RecordListFindSorted(list, &c.key, nullptr), c.position) << c.key;
    }
    EXPECT_EQ(RecordListFindSorted(list, nullptr, nullptr), 0);
    RecordListDestroy(list);
}

int32_t CompareInts(const void *left, const void *right) {
    int32_t a = *static_cast<const int32_t *>(left), b = *static_cast<const int32_t *>(right);
    // Compares instead of subtracting: the difference of two distant values, such as INT32_MIN and
    // 1, does not fit an int32_t.
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Only a strictly rising list is taken as in order: of two equal records a sort might swap them.
TEST(RecordListTest, InStrictOrderOnlyWhenEveryRecordRisesAboveTheOneBefore) {
    const struct {
        const char *name;
        std::vector<int32_t> values;
        int32_t inOrder;
    } cases[] = {
        {"empty", {}, 1},
        {"one", {7}, 1},
        {"rising", {1, 2, 30, 400}, 1},
        {"equal pair", {1, 2, 2, 3}, 0},
        {"last falls", {1, 2, 3, 0}, 0},
        {"first falls", {5, 1, 2, 3}, 0},
    };
    for (const auto &c : cases) {
        RecordList *list = IntList(c.values);
        EXPECT_EQ(RecordListInStrictOrder(list, CompareInts), c.inOrder) << c.name;
        RecordListDestroy(list);
    }
    // With no two records to compare nothing can be out of order, so a null list counts as
    // ordered, like an empty one.
    EXPECT_EQ(RecordListInStrictOrder(nullptr, CompareInts), 1);
}

// Works on a bare array with indexes from 0, unlike the list functions. A miss gives ~index, which
// is negative even for index 0: key 5 belongs at 0 and gives -1, key 15 belongs at 1 and gives -2.
TEST(RecordListTest, SearchSortedRecordsGivesTheIndexOrTheComplementOfTheInsertionIndex) {
    const int32_t records[] = {10, 20, 30};
    const struct {
        int32_t count;
        int32_t key;
        int32_t result;
    } cases[] = {
        {3, 10, 0},  {3, 20, 1},  {3, 30, 2}, {3, 5, -1}, {3, 15, -2}, {3, 25, -3},
        {3, 35, -4}, {0, 10, -1}, {1, 5, -1}, {1, 10, 0}, {1, 15, -2}, {2, 25, -3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " records, key " << c.key);
        // With a count of 2 the key 25 gives ~2 = -3: the third record lies past the count and
        // must not be looked at.
        EXPECT_EQ(SearchSortedRecords(records, c.count, sizeof(int32_t), &c.key, CompareInts),
                  c.result);
        // The default comparison compares bytes: only equal records match.
        int32_t byDefault = SearchSortedRecords(records, c.count, sizeof(int32_t), &c.key, nullptr);
        if (c.result >= 0) {
            EXPECT_EQ(byDefault, c.result);
        } else {
            EXPECT_LT(byDefault, 0);
        }
    }
}

TEST(RecordListTest, SortOrdersEveryLengthWithDuplicates) {
    for (int32_t n = 0; n <= 40; ++n) {
        std::vector<int32_t> values;
        for (int32_t i = 0; i < n; ++i) {
            // Gives values from -6 to 6 that start to repeat after 13 records, so longer lists
            // have duplicates.
            values.push_back((i * 7919) % 13 - 6);
        }
        RecordList *list = IntList(values);
        RecordListSort(list, CompareInts);
        std::vector<int32_t> expected = values;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Contents(list), expected) << n << " records";
        for (int32_t value : values) {
            int32_t position = RecordListFindSorted(list, &value, CompareInts);
            ASSERT_GT(position, 0);
            // Among equal records the search may stop at any of them, so the value found is
            // checked and not the position.
            EXPECT_EQ(*static_cast<const int32_t *>(RecordListAt(list, position)), value);
        }
        RecordListDestroy(list);
    }
}

// Inputs that break careless quicksorts: the pivot at an end of the range, scans that do not stop
// on equal records, off-by-ones at the insertion-sort cutoff.
int32_t PatternValue(int kind, int32_t i, int32_t n) {
    switch (kind) {
    case 0: // sorted
        return i;
    case 1: // reverse-sorted
        return n - i;
    case 2: // organ pipe
        return i < n / 2 ? i : n - i;
    case 3: // all equal but the first, which keeps the in-order pass from finishing early
        return i == 0 ? 8 : 7;
    case 4: // few distinct keys
        return i % 3;
    case 5: // sawtooth
        return i % 17;
    case 6: // sorted but for one
        return i == n / 2 ? -1 : i;
    case 7: // sorted but the largest first
        return i == 0 ? n : i;
    default: // shuffled
        return (i * 7919 + 13) % (n + 1);
    }
}
// Kinds 0 to 7 and the default. A new kind has to raise this, or the loop over the patterns leaves
// one out; kind 8 is also asked for by number further down.
constexpr int kPatterns = 9;

std::vector<int32_t> Pattern(int kind, int32_t n) {
    std::vector<int32_t> values;
    for (int32_t i = 0; i < n; ++i) {
        values.push_back(PatternValue(kind, i, n));
    }
    return values;
}

// Comparators get no context argument, so the count lives outside them. It is per thread and has
// to be set to 0 before each sort that is measured.
thread_local int64_t tComparisons = 0;

int32_t CountAndCompareInts(const void *left, const void *right) {
    ++tComparisons;
    return CompareInts(left, right);
}

TEST(RecordListTest, SortOrdersHardPatternsOfEveryLengthAroundTheCutoffs) {
    for (int kind = 0; kind < kPatterns; ++kind) {
        for (int32_t n : {2, 3, 15, 16, 17, 18, 31, 32, 33, 34, 100, 1000, 4097}) {
            SCOPED_TRACE(testing::Message() << "pattern " << kind << ", " << n << " records");
            std::vector<int32_t> values = Pattern(kind, n);
            RecordList *list = IntList(values);
            tComparisons = 0;
            RecordListSort(list, CountAndCompareInts);
            std::sort(values.begin(), values.end());
            EXPECT_EQ(Contents(list), values);
            // A partition that does not stop on equal records, or that always splits off one
            // record, needs on the order of n * n / 2 comparisons here.
            EXPECT_LE(tComparisons, int64_t{4} * n * static_cast<int64_t>(std::log2(n) + 1));
            RecordListDestroy(list);
        }
    }
}

TEST(RecordListTest, DefaultComparisonSortsRecordsOfEverySize) {
    // Bytes in descending order at every offset, so that every byte of a record matters.
    for (uint32_t size = 1; size <= 16; ++size) {
        for (int32_t n : {17, 200}) {
            SCOPED_TRACE(testing::Message() << size << "-byte records, " << n << " of them");
            RecordList *list = RecordListCreateWithSize(size);
            std::vector<std::vector<unsigned char>> expected;
            for (int32_t i = 0; i < n; ++i) {
                std::vector<unsigned char> record(size);
                for (uint32_t b = 0; b < size; ++b) {
                    // The last remainder leaves few values in the early bytes, 0 to 2 in byte 0.
                    // Many records therefore tie there and are ordered by the bytes behind.
                    record[b] = static_cast<unsigned char>((i * 37 + b * 101) % 251 % (b + 3));
                }
                ASSERT_EQ(RecordListAppend(list, record.data()), 1);
                expected.push_back(record);
            }
            RecordListSort(list, nullptr);
            // Vectors of unsigned char compare byte by byte from the front, the order the default
            // comparison has to give.
            std::sort(expected.begin(), expected.end());
            for (int32_t i = 0; i < n; ++i) {
                const unsigned char *at =
                    static_cast<const unsigned char *>(RecordListAt(list, i + 1));
                ASSERT_EQ(std::vector<unsigned char>(at, at + size), expected[i]) << i;
            }
            RecordListDestroy(list);
        }
    }
}

// McIlroy's adversary: a comparator that decides the records' values only as the sort compares
// them, always so that the pivot comes out as bad as it can. Any quicksort without a fallback
// then needs a number of comparisons that grows with the square of the records.
struct Adversary {
    // Indexed by record, so the records must be the numbers 0 to n - 1. An entry equal to gas is
    // still undecided.
    std::vector<int32_t> value;
    int32_t gas = 0;
    // The next value to hand out. Values are fixed in rising order, so each newly fixed record is
    // above those fixed before and below all that are undecided.
    int32_t solid = 0;
    // The undecided record seen in the latest comparison that had one, taken to be the sort's
    // pivot.
    int32_t candidate = 0;
    int64_t comparisons = 0;
};
// Must point to an Adversary while a sort uses CompareAdversarially, which dereferences it
// unchecked.
thread_local Adversary *tAdversary = nullptr;

int32_t CompareAdversarially(const void *left, const void *right) {
    Adversary &a = *tAdversary;
    int32_t x = *static_cast<const int32_t *>(left);
    int32_t y = *static_cast<const int32_t *>(right);
    ++a.comparisons;
    if (a.value[x] == a.gas && a.value[y] == a.gas) {
        // Of two undecided records one has to be fixed, the candidate if it is on the left,
        // otherwise the right one. With candidate 0, comparing 3 with 5 fixes 5 at 0 and makes 3
        // the candidate; comparing 3 with 7 then fixes 3 at 1. The supposed pivot thus ends up
        // small, with nearly all records above it.
        a.value[x == a.candidate ? x : y] = a.solid++;
    }
    if (a.value[x] == a.gas) {
        a.candidate = x;
    } else if (a.value[y] == a.gas) {
        a.candidate = y;
    }
    return a.value[x] < a.value[y] ? -1 : (a.value[x] > a.value[y] ? 1 : 0);
}

TEST(RecordListTest, SortNeedsAtMostNLogNComparisonsAgainstAnAdversary) {
    const int32_t n = 16000;
    Adversary adversary;
    // Above every value that can be handed out: at most one per record, starting at 0, so none
    // reaches n.
    adversary.gas = n;
    adversary.value.assign(n, n);
    // Record 0 above all the others: the in-order pass stops at once, the sort has to work.
    adversary.value[0] = n + 1;
    tAdversary = &adversary;
    std::vector<int32_t> records;
    for (int32_t i = 0; i < n; ++i) {
        records.push_back(i);
    }
    RecordList *list = IntList(records);
    RecordListSort(list, CompareAdversarially);
    tAdversary = nullptr;
    std::vector<int32_t> sorted = Contents(list);
    // Checked against the values the adversary settled on while sorting. Equal neighbours are
    // allowed, as records may still be undecided.
    for (int32_t i = 1; i < n; ++i) {
        ASSERT_LE(adversary.value[sorted[i - 1]], adversary.value[sorted[i]]) << i;
    }
    // The adversary drives a quicksort without the heapsort fallback to twice this.
    EXPECT_LT(adversary.comparisons, int64_t{5} * n * static_cast<int64_t>(std::log2(n)));
    // The records were 0 to n - 1 in order, so sorting them again must give back exactly that
    // list: none lost or doubled.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, records);
    RecordListDestroy(list);
}

int32_t CompareAtRandom(const void *left, const void *right) {
    thread_local uint32_t state = 12345;
    // Unsigned arithmetic wraps by definition, and the fixed start gives the same answers on each
    // run.
    state = state * 1103515245u + 12345u;
    (void)left;
    (void)right;
    // Gives -1, 0 or 1 without looking at the records, so the same pair may compare differently
    // each time.
    return static_cast<int32_t>(state >> 16) % 3 - 1;
}

TEST(RecordListTest, SortStaysWithinTheListWhateverTheComparatorSays) {
    // A comparator that contradicts itself gets no order, but the records stay the same ones.
    for (int32_t n : {5, 17, 1000}) {
        std::vector<int32_t> values = Pattern(8, n);
        RecordList *list = IntList(values);
        RecordListSort(list, CompareAtRandom);
        std::vector<int32_t> after = Contents(list);
        std::sort(after.begin(), after.end());
        std::sort(values.begin(), values.end());
        // Both sides are sorted by value first, so only the set of records is compared. A scan
        // that ran past an end of the list would bring in a foreign record or lose one.
        EXPECT_EQ(after, values) << n;
        RecordListDestroy(list);
    }
}

int32_t CompareNames(const void *left, const void *right) {
    // The comparator gets the addresses of the records, and each record is itself a pointer to the
    // text; without the extra step it would compare the bytes of the pointers.
    return strcmp(*static_cast<const char *const *>(left),
                  *static_cast<const char *const *>(right));
}

TEST(RecordListTest, SortsPointersWithAComparator) {
    const char *names[] = {"pear", "apple", "fig", "banana"};
    RecordList *list = RecordListCreate();
    for (const char *name : names) {
        ASSERT_EQ(RecordListAppend(list, &name), 1);
    }
    RecordListSort(list, CompareNames);
    std::vector<std::string> sorted;
    for (int32_t position = 1; position <= RecordListCount(list); ++position) {
        sorted.push_back(*static_cast<const char **>(RecordListAt(list, position)));
    }
    EXPECT_EQ(sorted, (std::vector<std::string>{"apple", "banana", "fig", "pear"}));
    // The key has the form of a record, so the address of the pointer is passed, not the text.
    const char *key = "fig";
    EXPECT_EQ(RecordListFindSorted(list, &key, CompareNames), 3);
    RecordListDestroy(list);
}

// Sorts and searches a list of `size`-byte records with the default comparison: each record is
// its index written big-endian into its last two bytes, so that byte order is numeric order.
bool SortAndSearchBytes(uint32_t size, int rounds) {
    for (int round = 0; round < rounds; ++round) {
        RecordList *list = RecordListCreateWithSize(size);
        std::vector<unsigned char> record(size, 0);
        for (int i = 0; i < 300; ++i) {
            // 137 and 300 share no factor, so each value from 0 to 299 comes up exactly once; the
            // round only shifts where the sequence starts.
            int value = (i * 137 + round) % 300;
            // The high byte comes first: 258 is stored as 1, 2 and sorts after 255, stored as 0,
            // 255.
            record[size - 2] = static_cast<unsigned char>(value >> 8);
            record[size - 1] = static_cast<unsigned char>(value & 0xFF);
            if (RecordListAppend(list, record.data()) != 1) {
                return false;
            }
        }
        RecordListSort(list, nullptr);
        for (int value = 0; value < 300; ++value) {
            const unsigned char *at =
                static_cast<const unsigned char *>(RecordListAt(list, value + 1));
            if (at == nullptr || at[size - 2] * 256 + at[size - 1] != value) {
                return false;
            }
            record[size - 2] = static_cast<unsigned char>(value >> 8);
            record[size - 1] = static_cast<unsigned char>(value & 0xFF);
            // Value v is at index v after the sort, so at position v + 1. The search runs while
            // the other thread sorts lists of another record size.
            if (RecordListFindSorted(list, record.data(), nullptr) != value + 1) {
                return false;
            }
        }
        RecordListDestroy(list);
    }
    return true;
}

TEST(RecordListTest, DefaultComparisonUsesEachListsRecordSizeOnConcurrentThreads) {
    // A shared record size would make one thread compare too few or too many bytes.
    bool shortOk = false, longOk = false;
    // Repeated rounds give the two threads time to overlap. With a size of 2 the 12-byte records
    // would all look equal, as only their last two bytes differ; with 12 the 2-byte records would
    // be compared together with their neighbours.
    std::thread shortRecords([&] { shortOk = SortAndSearchBytes(2, 30); });
    std::thread longRecords([&] { longOk = SortAndSearchBytes(12, 30); });
    // Both threads write to local variables by reference, so they have to be joined before the
    // results are read and before those variables go out of scope.
    shortRecords.join();
    longRecords.join();
    EXPECT_TRUE(shortOk);
    EXPECT_TRUE(longOk);
}

} // namespace
