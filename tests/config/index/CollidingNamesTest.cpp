// Names that all hash alike must not make loading quadratic: the index compares a logarithmic
// number of names per lookup whatever the hashes are, and still finds exactly what searching
// the lists front to back finds. The reader of this program hashes through a hook that can give
// every name the same value, and counts every name comparison of the load (the index's, the
// searches of short lists, the sort's), so that a load that stops using the index shows.
#include "config/index/ConfigIndex.h"

#include "tests/config/common/ConfigTestFiles.h"
#include "tests/config/common/IndexedLoads.h"
#include "tests/config/common/NameHooks.h"

#include <cmath>
#include <functional>
#include <random>
#include <string>

namespace {

constexpr int kNames = 4096;
constexpr int kSharedStart = 256;

struct CollidingCase {
    const char *name;
    std::function<std::string()> text;
    int names; // sections and keys the file names, each counted once per line
};

void PrintTo(const CollidingCase &c, std::ostream *out) {
    *out << c.name;
}

std::string Sections() {
    std::string text;
    for (int i = 0; i < kNames; ++i) {
        text += "[Sec_" + std::to_string(i * 7919 % kNames) + "]\nk=v\n";
    }
    return text;
}

std::string KeysOfOneSection() {
    std::string text = "[S]\n";
    for (int i = 0; i < kNames; ++i) {
        text += "Key_" + std::to_string(i) + "=" + std::to_string(i % 13) + "\n";
    }
    return text;
}

// 64 sections that each get a key in turn, then every header and key once more.
std::string SectionsInTurn() {
    std::string text;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < kNames / 2; ++i) {
            text += "[s" + std::to_string(i % 64) + "]\nk" + std::to_string(i / 64) + "=" +
                    std::to_string(pass) + "\n";
        }
    }
    return text;
}

// Runs whose joined keys equal keys stored before them, and runs that stand alone.
std::string LineParts() {
    std::string text = "[S]\n";
    for (int i = 0; i < kNames / 4; ++i) {
        text += "Name_" + std::to_string(i) + "=plain\n";
    }
    for (int i = 0; i < kNames / 4; ++i) {
        std::string base = "Name_" + std::to_string(i * 2);
        text += base;
        text += " Line1=a\n";
        text += base;
        text += " Line2=b\n";
    }
    return text;
}

// Keys of one section that share a 256-byte start, each written in its own letter case, so that
// only the last bytes tell them apart.
std::string SharedStarts() {
    std::string text = "[S]\n";
    for (int i = 0; i < kNames / 4; ++i) {
        std::string key;
        for (int at = 0; at < kSharedStart; ++at) {
            key += static_cast<char>(((i >> (at % 10)) & 1) ? 'A' + at % 26 : 'a' + at % 26);
        }
        text += key + "_" + std::to_string(i * 7919 % (kNames / 4)) + "=v\n";
    }
    return text;
}

const CollidingCase kCases[] = {
    {"Sections", Sections, kNames * 2},
    {"KeysOfOneSection", KeysOfOneSection, kNames + 1},
    {"SectionsInTurn", SectionsInTurn, kNames * 2},
    {"LineParts", LineParts, kNames * 3 / 4 + 1},
    {"SharedStarts", SharedStarts, kNames / 4 + 1},
};

class CollidingNamesTest : public ConfigFileTest,
                           public ::testing::WithParamInterface<CollidingCase> {
protected:
    void TearDown() override {
        ShapeNameHashes(NameHashes::Own);
        ConfigFileTest::TearDown();
    }
};

// With every hash alike the index compares a bounded number of names in the slots, then walks a
// balanced tree of n names, at most about 2 log2 n deep; a lookup and the insert behind it each
// do so once. With only the low bits alike every name points to one slot: the tree orders them
// by their hashes, and growing the slots must keep every name findable.
TEST_P(CollidingNamesTest, EveryNameHashingAlikeCostsLogarithmicComparisons) {
    std::string path = WriteFile("colliding.ini", GetParam().text());
    const Options &defaults = kOptions[0];
    std::string searched = LoadOnce(path, defaults, 0);

    ResetNameComparisons();
    EXPECT_EQ(LoadOnce(path, defaults, 1), searched);
    const int64_t hashed = NameComparisons();

    for (NameHashes shape : {NameHashes::Alike, NameHashes::LowBitsAlike}) {
        SCOPED_TRACE(shape == NameHashes::Alike ? "all alike" : "low bits alike");
        ShapeNameHashes(shape);
        ResetNameComparisons();
        EXPECT_EQ(LoadOnce(path, defaults, 1), searched);
        const int64_t alike = NameComparisons();

        const double names = GetParam().names;
        const double bound = 8 * names * std::log2(names);
        EXPECT_LE(static_cast<double>(alike), bound) << "with their own hashes: " << hashed;
        // Front to back, or with every name compared to every one before it, it takes about n²/2.
        EXPECT_LT(static_cast<double>(alike), names * names / 16);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, CollidingNamesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CollidingCase> &info) {
                             return std::string(info.param.name);
                         });

class AllAlikeTest : public ConfigFileTest {
protected:
    void TearDown() override {
        ShapeNameHashes(NameHashes::Own);
        FixNameKey(kFixedNameKey);
        FailNameKeyDraws(false);
        ConfigFileTest::TearDown();
    }
};

// Short names from a small alphabet: many that the comparison calls equal although their bytes
// differ, all pointing to one slot.
TEST_F(AllAlikeTest, RandomFilesLoadAlikeBothWays) {
    std::mt19937 random(20261225); // NOLINT(cert-msc32-c,cert-msc51-cpp): the same files each run
    for (int file = 0; file < 3; ++file) {
        std::string text = ShortNamesFile(random, true);
        std::string path = WriteFile("random" + std::to_string(file) + ".ini", text);
        for (NameHashes shape : {NameHashes::Alike, NameHashes::LowBitsAlike}) {
            SCOPED_TRACE(shape == NameHashes::Alike ? "all alike" : "low bits alike");
            ShapeNameHashes(shape);
            ExpectSameBothWays(path);
        }
    }
}

// Joins change and take away keys where the load put them, and the index must find them as they
// are now: a joined key, folded, may equal a part's key that is gone ("T LINE1 Line1" joins to
// "T LINE1", as "T Line1" stood before it joined to "T"). Two sections of more than a short
// list's keys, their parts and plain keys in random order; every hash shape, every option.
std::string JoinedOverGoneKeys(std::mt19937 &random) {
    const char *const keys[] = {"T",
                                "t",
                                "T Line1",
                                "T Line2",
                                "t line1",
                                "T LINE1",
                                "T LINE1 Line1",
                                "t LINE2 Line1",
                                "T LINE2",
                                "u Line1",
                                "U LINE1 Line2",
                                "U",
                                "T Line1 ",
                                "u LINE1",
                                "t Line3",
                                "T  Line1",
                                "T LINE1  Line1"};
    std::string text;
    for (int line = 0; line < 400; ++line) {
        if (line % 100 == 0) {
            text += line % 200 == 0 ? "[S]\n" : "[Other]\n";
        }
        if (random() % 3 == 0) {
            text += "k" + std::to_string(random() % 40);
        } else {
            text += keys[random() % (sizeof keys / sizeof keys[0])];
        }
        text += "=" + std::to_string(line) + "\n";
    }
    return text;
}

TEST_F(AllAlikeTest, JoinsFindTheKeysAsTheyAreNow) {
    std::mt19937 random(20270104); // NOLINT(cert-msc32-c,cert-msc51-cpp): the same files each run
    for (int file = 0; file < 6; ++file) {
        const std::string path =
            WriteFile("gone" + std::to_string(file) + ".ini", JoinedOverGoneKeys(random));
        for (NameHashes shape : {NameHashes::Own, NameHashes::Alike, NameHashes::LowBitsAlike}) {
            SCOPED_TRACE(static_cast<int>(shape));
            ShapeNameHashes(shape);
            ExpectSameBothWays(path);
        }
    }
}

// The index's comparisons read a name's shared start a few times per lookup, not once per
// level of the tree: with every hash alike a lookup compares the one name of its slots in full,
// then reads the name in full only until it has passed nodes on both sides (about twice, on
// average), and from there on a few bytes a level. Reading the 256 shared bytes at each level
// would take about 2 log2 n full reads a lookup (20 here).
TEST_F(AllAlikeTest, AllAlikeReadsTheSharedStartOncePerLookup) {
    const std::string text = SharedStarts();
    std::string path = WriteFile("shared.ini", text);
    const Options &defaults = kOptions[0];
    const std::string searched = LoadOnce(path, defaults, 0);
    ShapeNameHashes(NameHashes::Alike);
    ResetNameComparisons();
    EXPECT_EQ(LoadOnce(path, defaults, 1), searched);
    const double names = kNames / 4.0;
    const double nameBytes = kSharedStart + 5;
    // A lookup and the insert behind it, five full reads each of both names, and a few bytes at
    // each level.
    const double bound = 2 * names * (10 * nameBytes + 64 * std::log2(names));
    EXPECT_LE(static_cast<double>(NameBytes()), bound) << NameComparisons() << " comparisons";
}

// The key decides only which slots names take: loads under other keys, and loads whose draw
// failed (the reader then makes a key of its own), find the same names.
TEST_F(AllAlikeTest, EveryKeyAndAFailedDrawLoadAlike) {
    std::mt19937 random(20270104); // NOLINT(cert-msc32-c,cert-msc51-cpp): the same files each run
    const std::string path = WriteFile("keys.ini", ShortNamesFile(random, true));
    const ConfigNameKey keys[] = {{{0, 0}}, {{0xFFFFFFFFu, 1}}, {{0x9E3779B9u, 0x7F4A7C15u}}};
    for (const Options &options : kOptions) {
        const std::string searched = LoadOnce(path, options, 0);
        for (const ConfigNameKey &key : keys) {
            FixNameKey(key);
            EXPECT_EQ(LoadOnce(path, options, 1), searched) << key.words[0];
        }
        FailNameKeyDraws(true);
        EXPECT_EQ(LoadOnce(path, options, 1), searched) << "draw failed";
        FailNameKeyDraws(false);
    }
}

// A load draws its key once, when the first name is hashed, and not at all when every list
// stays short enough to be searched.
TEST_F(AllAlikeTest, ALoadDrawsItsKeyOnceAndOnlyForLongLists) {
    std::string shortLists = "[S]\n";
    std::string longList = "[S]\n";
    for (int i = 0; i < 4 * kConfigIndexShortList; ++i) {
        const std::string line = "k" + std::to_string(i) + "=v\n";
        longList += line;
        if (i < kConfigIndexShortList) {
            shortLists += line;
        }
    }
    // The join of the parts hashes with the load's key too.
    longList += "A Line1=a\nA Line2=b\n";
    const Options &defaults = kOptions[0];
    ResetNameKeyDraws();
    LoadOnce(WriteFile("short.ini", shortLists), defaults, 1);
    EXPECT_EQ(NameKeyDraws(), 0);
    ResetNameKeyDraws();
    LoadOnce(WriteFile("long.ini", longList), defaults, 1);
    EXPECT_EQ(NameKeyDraws(), 1);
}

} // namespace
