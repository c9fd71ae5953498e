#pragma once

// Names in the shapes that real files and careless pivots meet, each listed in the order a file
// would hold them, with what sorting them may cost; and the order of names as the reader defines
// it, written independently of its code.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// A fixed pseudo-random sequence, so that every run sorts the same names.
inline uint32_t NextRandom(uint32_t *state) {
    *state = *state * 1103515245u + 12345u;
    return *state >> 8;
}

inline std::string NumberedName(const char *stem, int64_t i, int width) {
    char name[48];
    (void)snprintf(name, sizeof name, "%s%0*lld", stem, width, static_cast<long long>(i));
    return name;
}

// File order, not name order: Key_1, Key_2, ... sort as Key_1, Key_10, Key_100, ...
inline std::vector<std::string> RealisticNames(int32_t n) {
    std::vector<std::string> names;
    for (int32_t i = 1; i <= n; ++i) {
        names.push_back(NumberedName(i % 5 == 0 ? "key_" : "Key_", i, 0));
    }
    return names;
}

inline std::vector<std::string> RandomNames(int32_t n) {
    std::vector<std::string> names = RealisticNames(n);
    uint32_t state = 20250101;
    for (size_t i = names.size(); i > 1; --i) {
        std::swap(names[i - 1], names[NextRandom(&state) % i]);
    }
    return names;
}

inline std::vector<std::string> OrganPipeNames(int32_t n) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < n; ++i) {
        names.push_back(NumberedName("N", i < n / 2 ? i : n - i, 8));
    }
    return names;
}

inline std::vector<std::string> SawtoothNames(int32_t n) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < n; ++i) {
        names.push_back(NumberedName("N", i % 1000, 6));
    }
    return names;
}

inline std::vector<std::string> ManyEqualNames(int32_t n) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < n; ++i) {
        names.emplace_back(i % 10 == 0 ? NumberedName("Key_", i % 7, 0) : "Same");
    }
    return names;
}

inline std::vector<std::string> InOrderWithAFewSwapsNames(int32_t n) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < n; ++i) {
        names.push_back(NumberedName("N", i, 8));
    }
    uint32_t state = 7;
    for (int swap = 0; swap < 8; ++swap) {
        std::swap(names[NextRandom(&state) % n], names[NextRandom(&state) % n]);
    }
    return names;
}

inline std::vector<std::string> ReversedNames(int32_t n) {
    std::vector<std::string> names = InOrderWithAFewSwapsNames(n);
    std::sort(names.begin(), names.end());
    std::reverse(names.begin(), names.end());
    return names;
}

// Names of a real file: a long start that they share, a few branches, mixed case, then numbers.
inline std::vector<std::string> SharedPrefixNames(int32_t n) {
    static const char *const kBranches[] = {"Http.Timeout_", "http.retry_", "Amqp.Queue_",
                                            "Tcp.Port_"};
    std::vector<std::string> names;
    uint32_t state = 40;
    for (int32_t i = 0; i < n; ++i) {
        names.push_back(std::string("Service.Endpoint.Binding.") +
                        kBranches[NextRandom(&state) % 4] + std::to_string(i));
    }
    return names;
}

// 1024 letters that long names share, as a file made to slow the sort and the lookups holds.
inline const std::string &LongSharedStart() {
    static const std::string start = [] {
        std::string text;
        uint32_t state = 1024;
        while (text.size() < 1024) {
            text += static_cast<char>('a' + NextRandom(&state) % 26);
        }
        return text;
    }();
    return start;
}

// The letters of `name` each upper-cased or not at random: a name in a case of its own.
inline std::string InOwnCase(std::string name, uint32_t *state) {
    for (char &c : name) {
        if (c >= 'a' && c <= 'z' && NextRandom(state) % 2 == 0) {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return name;
}

struct SortShape {
    const char *name;
    std::vector<std::string> (*make)(int32_t n);
    // Comparisons the record sort may make, per record and per log2 of the records: each bound
    // lies a little above what the sort needs, so that losing one of its shortcuts shows.
    double perN;
    double perNLogN;
};

inline void PrintTo(const SortShape &shape, std::ostream *out) {
    *out << shape.name;
}

inline const SortShape kSortShapes[] = {
    {"Realistic", RealisticNames, 0, 1.15},
    {"Random", RandomNames, 0, 1.2},
    {"OrganPipe", OrganPipeNames, 0, 1.2},
    {"Sawtooth", SawtoothNames, 0, 0.9},
    {"ManyEqual", ManyEqualNames, 4, 0},
    {"InOrderWithAFewSwaps", InOrderWithAFewSwapsNames, 6.5, 0},
    {"Reversed", ReversedNames, 0, 1.15},
    {"SharedPrefix", SharedPrefixNames, 0, 1.15},
};

// CompareConfigNames as it is defined: both names without leading and trailing whitespace,
// then byte by byte with ASCII letters folded to upper case, the shorter first on a tie; with
// caseSensitive, strcmp. It allocates nothing, so that a sort test can take it as its comparator.
inline int32_t ReferenceCompare(std::string_view left, std::string_view right,
                                bool caseSensitive = false) {
    auto trim = [](std::string_view text) {
        const char *spaces = " \t\n\v\f\r";
        size_t start = text.find_first_not_of(spaces);
        if (start == std::string_view::npos) {
            return std::string_view();
        }
        return text.substr(start, text.find_last_not_of(spaces) - start + 1);
    };
    std::string_view a = caseSensitive ? left : trim(left);
    std::string_view b = caseSensitive ? right : trim(right);
    auto fold = [caseSensitive](char c) {
        return static_cast<unsigned char>(!caseSensitive && c >= 'a' && c <= 'z' ? c - 'a' + 'A'
                                                                                 : c);
    };
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) {
            return fold(a[i]) < fold(b[i]) ? -1 : 1;
        }
    }
    return (a.size() > b.size() ? 1 : 0) - (a.size() < b.size() ? 1 : 0);
}
