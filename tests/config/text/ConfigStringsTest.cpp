/*
 * Pins down how config names are compared, trimmed, copied and skipped over, with whitespace and
 * bytes from 128 up as the main edge cases. Two tables hold the expected comparisons and trims,
 * and shared functions run them twice: in the locale the test starts with and again after a switch
 * to an 8-bit one, where the results must not change. The last test drops the tables and compares
 * every pair of generated short names with ReferenceCompare.
 */
#include "config/text/ConfigStrings.h"

#include "config/base/Heap.h"

#include "tests/config/common/SortShapes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct CompareCase {
    const char *left, *right;
    // Matched exactly, not just by sign, so the comparison has to return -1, 0 or 1.
    int32_t result;
};

// Whitespace inside a name counts: "a b" against "ab" is decided at index 1, space (32) against
// "B" (66), which gives -1. Null sorts before the empty string and equals only null.
const CompareCase kCompareCases[] = {
    {"service", " SERVICE  ", 0},
    {"  Service", "service", 0},
    {"Tag", "Tags", -1},
    {"Tags", "Tag", 1},
    {"Tags \t", "tags", 0},
    {"a b", "ab", -1},
    {"ab", "a b", 1},
    {"", "   ", 0},
    {"", "x", -1},
    {"x", "", 1},
    {"abc", "ABD", -1},
    // Upper-cased, not lower-cased: "_" (95) lies between "Z" (90) and "a" (97).
    {"_", "a", 1},
    {"a", "_", -1},
    {"[", "a", 1},
    // Bytes from 128 up neither fold nor count as whitespace.
    {"\xe4", "\xc4", 1},
    {"x\xa0", "x", 1},
    {"\xa0x", "x", 1},
    {"a", "\xe1", -1},
    {nullptr, nullptr, 0},
    {nullptr, "", -1},
    {"", nullptr, 1},
};

void ExpectCompareCases() {
    for (const CompareCase &c : kCompareCases) {
        EXPECT_EQ(CompareConfigNames(c.left, c.right), c.result)
            << testing::PrintToString(c.left ? c.left : "(null)") << " and "
            << testing::PrintToString(c.right ? c.right : "(null)");
    }
}

TEST(ConfigStringsTest, CompareConfigNamesIgnoresCaseAndSurroundingWhitespace) {
    ExpectCompareCases();
}

struct TrimCase {
    const char *text, *trimmed;
};

// 0xA0 and 0x85 are the bytes SetEightBitLocale probes with isspace, so trimming that asked the
// process locale could lose them there.
const TrimCase kTrimCases[] = {
    {" \t\v\f\r\n abc def \n\r", "abc def"},
    {"abc", "abc"},
    {"   ", ""},
    {"", ""},
    {"\xa0x\x85", "\xa0x\x85"},
};

void ExpectTrimCases() {
    for (const TrimCase &c : kTrimCases) {
        char *copy = CopyTrimmed(c.text);
        // Leaves only this function, before a null copy is read; the calling test carries on.
        ASSERT_NE(copy, nullptr);
        EXPECT_STREQ(copy, c.trimmed);
        // The caller owns each copy, even the empty one made from blank text.
        HeapFree(copy);
    }
}

TEST(ConfigStringsTest, CopyTrimmedDropsWhitespaceAtBothEnds) {
    ExpectTrimCases();
    EXPECT_EQ(CopyTrimmed(nullptr), nullptr);
}

TEST(ConfigStringsTest, DuplicateStringCopiesAndAcceptsNull) {
    const char *text = " a\xff b ";
    char *copy = DuplicateString(text);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, text);
    EXPECT_STREQ(copy, text);
    HeapFree(copy);
    copy = DuplicateString("");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "");
    HeapFree(copy);
    EXPECT_EQ(DuplicateString(nullptr), nullptr);
}

TEST(ConfigStringsTest, SkipWhitespaceStopsAtTheFirstOtherByte) {
    const char *blank = " \t\v\f\r\n";
    EXPECT_EQ(SkipWhitespace(blank), blank + 6);
    const char *text = "  \xa0 x";
    // The byte 0xA0 at index 2 ends the skip although a space follows it.
    EXPECT_EQ(SkipWhitespace(text), text + 2);
    const char *empty = "";
    EXPECT_EQ(SkipWhitespace(empty), empty);
    EXPECT_EQ(SkipWhitespace(nullptr), nullptr);
}

// A locale in which the runtime's own classification treats some byte from 128 up as a
// letter with another case or as whitespace, or null when there is none.
const char *SetEightBitLocale() {
#ifdef QZ_TEST_LOCALES
    // The build's own de_DE.ISO-8859-1 (tests/config/text/CMakeLists.txt).
    EXPECT_EQ(setenv("LOCPATH", QZ_TEST_LOCALES, 1), 0);
#endif
    const char *candidates[] = {"en_US.ISO-8859-1",
                                "de_DE.ISO-8859-1",
                                "en_US.iso88591",
                                "fr_FR.ISO-8859-1",
                                ".1252",
                                "English_United States.1252",
                                "German_Germany.1252"};
    for (const char *name : candidates) {
        // A candidate that loads but is rejected below stays in force for the whole process, hence
        // the return to "C" after the loop.
        const char *set = setlocale(LC_ALL, name);
        if (set == nullptr) {
            continue;
        }
        if (toupper(0xe4) != 0xe4 || isspace(0xa0) || isspace(0x85)) {
            return set;
        }
    }
    EXPECT_NE(setlocale(LC_ALL, "C"), nullptr);
    return nullptr;
}

struct RestoreLocale {
    // "C" always exists, so setting it back cannot fail.
    ~RestoreLocale() {
        (void)setlocale(LC_ALL, "C");
#ifdef QZ_TEST_LOCALES
        (void)unsetenv("LOCPATH");
#endif
    }
};

TEST(ConfigStringsTest, ClassificationIgnoresTheProcessLocale) {
    // Constructed before the locale changes, so that the failing and skipping exits below restore
    // it too and later tests are unaffected.
    RestoreLocale restore;
    const char *locale = SetEightBitLocale();
    if (locale == nullptr) {
#ifdef QZ_TEST_LOCALES
        FAIL() << "the build's own de_DE.ISO-8859-1 in " QZ_TEST_LOCALES " does not load";
#else
        GTEST_SKIP() << "no locale with an 8-bit code page that changes byte classification";
#endif
    }
    SCOPED_TRACE(locale);
    ExpectCompareCases();
    ExpectTrimCases();
}

TEST(CompareConfigNamesTest, OnePassGivesTheOrderOfTheTrimmedNames) {
    // Every name of up to four bytes from letters in both cases, a byte above them, whitespace
    // and a byte above 127, against every other.
    const char alphabet[] = {'a', 'A', '_', ' ', '\t', '\xE9'};
    std::vector<std::string> names = {""};
    // Names from begin to end are those one byte shorter, each extended by all six bytes: 1 + 6 +
    // 36 + 216 + 1296 = 1555 names. The end is read before the inner loop appends, or the loop
    // would chase its own additions.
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
            // Stops at the first mismatch, as there are about 2.4 million pairs.
            ASSERT_EQ(CompareConfigNames(left.c_str(), right.c_str()),
                      ReferenceCompare(left, right))
                << "\"" << left << "\" against \"" << right << "\"";
        }
    }
}

} // namespace
