// The name hash takes a machine word at a time, folding case in the whole word at once. Names
// that compare equal must hash alike at every length and byte position (a word's lanes, the
// bytes left over behind the last whole word); names one byte apart should not.
#include "config/text/ConfigNameHash.h"
#include "config/text/ConfigStrings.h"

#include "tests/common/CollidingNames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr size_t kLongest = 24; // three 64-bit words, six 32-bit ones

// A name of `length` lower-case letters, varied so that no two words of it are alike.
std::string Letters(size_t length) {
    std::string name;
    for (size_t i = 0; i < length; ++i) {
        name += static_cast<char>('a' + (i * 7) % 26);
    }
    return name;
}

struct EqualCase {
    const char *name;
    const char *left, *right;
};

void PrintTo(const EqualCase &c, std::ostream *out) {
    *out << c.name;
}

// Each pair compares equal ignoring case; the hash must agree.
const EqualCase kEqualCases[] = {
    {"Empty", "", ""},
    {"OnlyWhitespace", " \t\r\n\v\f", ""},
    {"LeadingWhitespace", " \t\v\fService", "service"},
    {"TrailingWhitespace", "Service\r\n \t", "SERVICE"},
    {"InnerWhitespaceKept", "Service  Tags", "service  tags"},
    {"EdgesOfTheAlphabet", "azAZ", "AZaz"},
    {"NeighboursOfLetters", "@[`{", "@[`{"},
    {"HighBytesUnfolded", "k\xe4y\xff", "K\xe4Y\xff"},
    {"WordAndABit", "abcdefghijklm", "ABCDEFGHIJKLM"},
};

class ConfigNameHashEqualTest : public ::testing::TestWithParam<EqualCase> {};

TEST_P(ConfigNameHashEqualTest, NamesThatCompareEqualHashAlike) {
    const EqualCase &c = GetParam();
    ASSERT_EQ(CompareConfigNames(c.left, c.right), 0);
    EXPECT_EQ(HashConfigName(c.left, 0, 7), HashConfigName(c.right, 0, 7));
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfigNameHashEqualTest, ::testing::ValuesIn(kEqualCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Every letter upper-cased at every position of every length up to kLongest hashes as the
// lower-case name does, unless the case counts.
TEST(ConfigNameHashTest, FoldsEveryLetterAtEveryPosition) {
    for (size_t length = 1; length <= kLongest; ++length) {
        const std::string lower = Letters(length);
        const uint32_t expected = HashConfigName(lower.c_str(), 0, 0);
        for (size_t at = 0; at < length; ++at) {
            for (char letter = 'a'; letter <= 'z'; ++letter) {
                std::string mixed = lower;
                mixed[at] = letter;
                std::string upper = mixed;
                upper[at] = static_cast<char>(letter - 'a' + 'A');
                ASSERT_EQ(HashConfigName(upper.c_str(), 0, 0), HashConfigName(mixed.c_str(), 0, 0))
                    << upper << " and " << mixed;
                ASSERT_NE(HashConfigName(upper.c_str(), 1, 0), HashConfigName(mixed.c_str(), 1, 0))
                    << upper << " and " << mixed << " with the case counting";
            }
            std::string upper = lower;
            upper[at] = static_cast<char>(upper[at] - 'a' + 'A');
            ASSERT_EQ(HashConfigName(upper.c_str(), 0, 0), expected) << upper;
        }
    }
}

// A name changed in one byte, at any position, or made a byte longer hashes otherwise: every
// byte is taken in, those behind the last whole word too.
TEST(ConfigNameHashTest, EveryByteCounts) {
    for (size_t length = 1; length <= kLongest; ++length) {
        const std::string name = Letters(length);
        const uint32_t hash = HashConfigName(name.c_str(), 0, 0);
        for (size_t at = 0; at < length; ++at) {
            for (unsigned byte : {unsigned{'_'}, unsigned{'0'}, 0xE1u, 0xC1u}) {
                std::string changed = name;
                changed[at] = static_cast<char>(byte);
                EXPECT_NE(HashConfigName(changed.c_str(), 0, 0), hash)
                    << name << " at " << at << " byte " << byte;
            }
        }
        EXPECT_NE(HashConfigName((name + "a").c_str(), 0, 0), hash) << name;
    }
    // From 128 up bytes have no case: these two names differ.
    EXPECT_NE(HashConfigName("\xe1", 0, 0), HashConfigName("\xc1", 0, 0));
}

TEST(ConfigNameHashTest, SeedsKeepEqualNamesApart) {
    EXPECT_EQ(HashConfigName(nullptr, 0, 3), HashConfigName(nullptr, 0, 3));
    EXPECT_NE(HashConfigName("Tags", 0, 1), HashConfigName("Tags", 0, 2));
}

#if UINTPTR_MAX == 0xFFFFFFFFu
// The benchmark's colliding section names are crafted for the DLL's hash, written out again in
// their generator: they must all meet in one value, in either case mode, and stay distinct.
TEST(ConfigNameHashTest, CraftedNamesShareOneHashOnTheDllsBuild) {
    CollidingNames names;
    ASSERT_TRUE(names.Build());
    const std::string first = names.Name(0);
    const uint32_t hash = HashConfigName(first.c_str(), 0, 0);
    for (uint32_t index = 1; index < CollidingNames::kCount; index += 997) {
        const std::string name = names.Name(index);
        EXPECT_NE(name, first);
        EXPECT_EQ(HashConfigName(name.c_str(), 0, 0), hash) << name;
        EXPECT_EQ(HashConfigName(name.c_str(), 1, 0), HashConfigName(first.c_str(), 1, 0)) << name;
    }
}
#endif

} // namespace
