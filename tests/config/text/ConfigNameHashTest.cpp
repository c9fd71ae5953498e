// The name hash takes four bytes at a time, folding case in the whole word at once. Names that
// compare equal must hash alike at every length and byte position (a word's lanes, the bytes
// left over behind the last whole word); names one byte apart should not. The key decides the
// hashes: names crafted to collide without it do not, and the system's source gives new keys.
#include "config/text/ConfigNameHash.h"
#include "config/text/ConfigStrings.h"

#include "tests/common/CollidingNames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

constexpr ConfigNameKey kKey = {{0x13198A2Eu, 0x03707344u}};

uint32_t Hash(const char *name, int32_t caseSensitive) {
    return HashConfigName(name, caseSensitive, &kKey);
}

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
    EXPECT_EQ(Hash(c.left, 0), Hash(c.right, 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfigNameHashEqualTest, ::testing::ValuesIn(kEqualCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Every letter upper-cased at every position of every length up to kLongest hashes as the
// lower-case name does, unless the case counts.
TEST(ConfigNameHashTest, FoldsEveryLetterAtEveryPosition) {
    for (size_t length = 1; length <= kLongest; ++length) {
        const std::string lower = Letters(length);
        const uint32_t expected = Hash(lower.c_str(), 0);
        for (size_t at = 0; at < length; ++at) {
            for (char letter = 'a'; letter <= 'z'; ++letter) {
                std::string mixed = lower;
                mixed[at] = letter;
                std::string upper = mixed;
                upper[at] = static_cast<char>(letter - 'a' + 'A');
                ASSERT_EQ(Hash(upper.c_str(), 0), Hash(mixed.c_str(), 0))
                    << upper << " and " << mixed;
                ASSERT_NE(Hash(upper.c_str(), 1), Hash(mixed.c_str(), 1))
                    << upper << " and " << mixed << " with the case counting";
            }
            std::string upper = lower;
            upper[at] = static_cast<char>(upper[at] - 'a' + 'A');
            ASSERT_EQ(Hash(upper.c_str(), 0), expected) << upper;
        }
    }
}

// A name changed in one byte, at any position, or made a byte longer hashes otherwise: every
// byte is taken in, those behind the last whole word too.
TEST(ConfigNameHashTest, EveryByteCounts) {
    for (size_t length = 1; length <= kLongest; ++length) {
        const std::string name = Letters(length);
        const uint32_t hash = Hash(name.c_str(), 0);
        for (size_t at = 0; at < length; ++at) {
            for (unsigned byte : {unsigned{'_'}, unsigned{'0'}, 0xE1u, 0xC1u}) {
                std::string changed = name;
                changed[at] = static_cast<char>(byte);
                EXPECT_NE(Hash(changed.c_str(), 0), hash)
                    << name << " at " << at << " byte " << byte;
            }
        }
        EXPECT_NE(Hash((name + "a").c_str(), 0), hash) << name;
    }
    // From 128 up bytes have no case: these two names differ.
    EXPECT_NE(Hash("\xe1", 0), Hash("\xc1", 0));
}

TEST(ConfigNameHashTest, TheKeyDecidesTheHash) {
    const ConfigNameKey other = {{kKey.words[0], kKey.words[1] ^ 1u}};
    EXPECT_EQ(Hash(nullptr, 0), Hash(nullptr, 0));
    EXPECT_NE(Hash(nullptr, 0), Hash("", 0));
    for (const char *name : {"", "Tags", "Service Tags", "a"}) {
        EXPECT_NE(HashConfigName(name, 0, &other), Hash(name, 0)) << name;
        EXPECT_NE(HashConfigName(name, 1, &other), Hash(name, 1)) << name;
    }
}

// Each draw comes from the system's source: two draws that agreed would mean a fixed key.
TEST(ConfigNameHashTest, EachDrawGivesANewKey) {
    ConfigNameKey first = {};
    ConfigNameKey second = {};
    DrawConfigNameKey(&first);
    DrawConfigNameKey(&second);
    EXPECT_FALSE(first.words[0] == second.words[0] && first.words[1] == second.words[1]);
}

// The benchmark's colliding section names all shared one value of the unkeyed hash the reader
// had before; keyed, they spread as any names do (of 1024, hardly two share a hash).
TEST(ConfigNameHashTest, NamesCraftedForTheUnkeyedHashSpread) {
    CollidingNames names;
    ASSERT_TRUE(names.Build());
    for (int32_t caseSensitive = 0; caseSensitive <= 1; ++caseSensitive) {
        std::set<uint32_t> hashes;
        for (uint32_t index = 0; index < 1024; ++index) {
            hashes.insert(Hash(names.Name(index).c_str(), caseSensitive));
        }
        EXPECT_GE(hashes.size(), 1020u) << "case " << caseSensitive;
    }
}

} // namespace
