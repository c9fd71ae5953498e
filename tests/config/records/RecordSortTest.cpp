#include "config/records/RecordSort.h"
#include "config/records/RecordSearch.h"
#include "config/text/ConfigStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A record that carries the counter its comparisons go to: the count is the test's, not a
// process-wide one, and the records are wider than a pointer.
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
    return CompareConfigNames(a.name, b.name);
}

std::string KeyName(int64_t i) {
    return "Key_" + std::to_string(i);
}

// Names in the shapes that real files and careless pivots meet; each shape lists names in the
// order a file would hold them.
struct Shape {
    const char *name;
    std::vector<std::string> (*make)(int32_t n);
};

std::vector<std::string> Realistic(int32_t n) {
    // File order, not name order: Key_1, Key_2, ... sort as Key_1, Key_10, Key_100, ...
    std::vector<std::string> names;
    for (int32_t i = 1; i <= n; ++i) {
        names.push_back(i % 5 == 0 ? "key_" + std::to_string(i) : KeyName(i));
    }
    return names;
}

// A fixed pseudo-random sequence, so that every run sorts the same names.
uint32_t NextRandom(uint32_t *state) {
    *state = *state * 1103515245u + 12345u;
    return *state >> 8;
}

std::vector<std::string> Random(int32_t n) {
    std::vector<std::string> names = Realistic(n);
    uint32_t state = 20250101;
    for (size_t i = names.size(); i > 1; --i) {
        std::swap(names[i - 1], names[NextRandom(&state) % i]);
    }
    return names;
}

std::vector<std::string> OrganPipe(int32_t n) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < n; ++i) {
        char name[16];
        (void)snprintf(name, sizeof name, "N%08d", i < n / 2 ? i : n - i);
        names.emplace_back(name);
    }
    return names;
}

std::vector<std::string> Sawtooth(int32_t n) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < n; ++i) {
        char name[16];
        (void)snprintf(name, sizeof name, "N%06d", i % 1000);
        names.emplace_back(name);
    }
    return names;
}

std::vector<std::string> ManyEqual(int32_t n) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < n; ++i) {
        names.emplace_back(i % 10 == 0 ? KeyName(i % 7) : "Same");
    }
    return names;
}

std::vector<std::string> InOrderWithAFewSwaps(int32_t n) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < n; ++i) {
        char name[16];
        (void)snprintf(name, sizeof name, "N%08d", i);
        names.emplace_back(name);
    }
    uint32_t state = 7;
    for (int swap = 0; swap < 8; ++swap) {
        std::swap(names[NextRandom(&state) % n], names[NextRandom(&state) % n]);
    }
    return names;
}

std::vector<std::string> Reversed(int32_t n) {
    std::vector<std::string> names = InOrderWithAFewSwaps(n);
    std::sort(names.begin(), names.end());
    std::reverse(names.begin(), names.end());
    return names;
}

const Shape kShapes[] = {
    {"Realistic", Realistic}, {"Random", Random},
    {"OrganPipe", OrganPipe}, {"Sawtooth", Sawtooth},
    {"ManyEqual", ManyEqual}, {"InOrderWithAFewSwaps", InOrderWithAFewSwaps},
    {"Reversed", Reversed},
};

void PrintTo(const Shape &shape, std::ostream *out) {
    *out << shape.name;
}

class SortShapeTest : public testing::TestWithParam<Shape> {};

TEST_P(SortShapeTest, SortsWithFewComparisonsAndNoHeapsort) {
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
        double perNLogN = static_cast<double>(comparisons) / (n * std::log2(n));
        EXPECT_LE(perNLogN, 1.5) << comparisons << " comparisons";
        std::vector<std::string> expected = names;
        std::stable_sort(expected.begin(), expected.end(), [](const auto &a, const auto &b) {
            return CompareConfigNames(a.c_str(), b.c_str()) < 0;
        });
        for (int32_t i = 0; i < n; ++i) {
            ASSERT_EQ(CompareConfigNames(records[i].name, expected[i].c_str()), 0)
                << i << ": " << records[i].name << " for " << expected[i];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SortShapeTest, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<Shape> &info) {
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

// CompareConfigNames as it is defined: both names without leading and trailing whitespace,
// then byte by byte with ASCII letters folded to upper case, the shorter first on a tie.
int32_t ReferenceCompare(const std::string &left, const std::string &right) {
    auto trim = [](const std::string &text) {
        const char *spaces = " \t\n\v\f\r";
        size_t start = text.find_first_not_of(spaces);
        if (start == std::string::npos) {
            return std::string();
        }
        return text.substr(start, text.find_last_not_of(spaces) - start + 1);
    };
    std::string a = trim(left);
    std::string b = trim(right);
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        auto fold = [](char c) {
            return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        };
        if (fold(a[i]) != fold(b[i])) {
            return fold(a[i]) < fold(b[i]) ? -1 : 1;
        }
    }
    return (a.size() > b.size() ? 1 : 0) - (a.size() < b.size() ? 1 : 0);
}

TEST(CompareConfigNamesTest, OnePassGivesTheOrderOfTheTrimmedNames) {
    // Every name of up to four bytes from letters in both cases, a byte above them, whitespace
    // and a byte above 127, against every other.
    const char alphabet[] = {'a', 'A', '_', ' ', '\t', '\xE9'};
    std::vector<std::string> names = {""};
    for (size_t begin = 0, length = 1; length <= 4; ++length) {
        size_t end = names.size();
        for (size_t i = begin; i < end; ++i) {
            for (char c : alphabet) {
                names.push_back(names[i] + c);
            }
        }
        begin = end;
    }
    for (const std::string &left : names) {
        for (const std::string &right : names) {
            ASSERT_EQ(CompareConfigNames(left.c_str(), right.c_str()),
                      ReferenceCompare(left, right))
                << "\"" << left << "\" against \"" << right << "\"";
        }
    }
}

} // namespace
