#include "config/records/RecordSort.h"
#include "config/records/RecordSearch.h"

#include "tests/config/common/SortShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A record that carries the counter its comparisons go to: the count is the test's, not a
// process-wide one, and the records are wider than a pointer. Names order as the reader's
// comparison orders them (ReferenceCompare, checked against it in the text part's tests).
struct CountedName {
    const char *name;
    int64_t *comparisons;
};

int32_t CompareCountedNames(const void *left, const void *right) {
    CountedName a;
    CountedName b;
    memcpy(&a, left, sizeof a);
    memcpy(&b, right, sizeof b);
    ++*a.comparisons;
    return ReferenceCompare(a.name, b.name);
}

class SortShapeTest : public testing::TestWithParam<SortShape> {};

// Each shape within its own bound, so that a sort that loses one of its shortcuts (the partial
// insertion sort for nearly sorted names, the left partition for many equal ones) fails here.
TEST_P(SortShapeTest, SortsWithinTheShapesComparisonsAndNoHeapsort) {
    for (int32_t n : {1000, 30000}) {
        SCOPED_TRACE(testing::Message() << n << " names");
        std::vector<std::string> names = GetParam().make(n);
        int64_t comparisons = 0;
        std::vector<CountedName> records;
        for (const std::string &name : names) {
            records.push_back({name.c_str(), &comparisons});
        }
        int32_t heapSorted =
            SortRecords(records.data(), n, sizeof(CountedName), CompareCountedNames);
        EXPECT_EQ(heapSorted, 0);
        const double bound = GetParam().perN * n + GetParam().perNLogN * n * std::log2(n);
        EXPECT_LE(static_cast<double>(comparisons), bound)
            << static_cast<double>(comparisons) / n << " comparisons per name";
        std::vector<std::string> expected = names;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto &a, const auto &b) { return ReferenceCompare(a, b) < 0; });
        for (int32_t i = 0; i < n; ++i) {
            ASSERT_EQ(ReferenceCompare(records[i].name, expected[i]), 0)
                << i << ": " << records[i].name << " for " << expected[i];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SortShapeTest, testing::ValuesIn(kSortShapes),
                         [](const testing::TestParamInfo<SortShape> &info) {
                             return std::string(info.param.name);
                         });

int32_t CompareInts(const void *left, const void *right) {
    int32_t a = 0;
    int32_t b = 0;
    memcpy(&a, left, sizeof a);
    memcpy(&b, right, sizeof b);
    return (a > b ? 1 : 0) - (a < b ? 1 : 0);
}

TEST(SearchSortedRecordsTest, FindsTheFirstOfEqualRecordsWhateverSurroundsThem) {
    // A run of equal records at every place in lists of every length up to 40: the halving must
    // end on the run's first record, not on whichever record of it it meets first.
    for (int32_t n = 1; n <= 40; ++n) {
        for (int32_t runStart = 0; runStart < n; ++runStart) {
            for (int32_t runLength = 1; runStart + runLength <= n; ++runLength) {
                std::vector<int32_t> records;
                for (int32_t i = 0; i < n; ++i) {
                    records.push_back(i < runStart ? i
                                                   : (i < runStart + runLength ? 1000 : 1000 + i));
                }
                int32_t key = 1000;
                ASSERT_EQ(
                    SearchSortedRecords(records.data(), n, sizeof(int32_t), &key, CompareInts),
                    runStart)
                    << n << " records, run " << runStart << "+" << runLength;
                int32_t absent = 999;
                ASSERT_EQ(
                    SearchSortedRecords(records.data(), n, sizeof(int32_t), &absent, CompareInts),
                    ~runStart);
            }
        }
    }
}

} // namespace
