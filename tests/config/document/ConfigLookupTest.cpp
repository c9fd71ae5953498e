/*
 * Checks name lookup, value decoding and the buffer that decoded values share, by loading small
 * texts and comparing what the calls hand back. The fixture's Load writes a text to a file and
 * reads it into document_; lookups then return 1 or 0 and deliver the value through an out
 * pointer. Options such as sorted and caseSensitive are set on document_ before a load, since the
 * order of the stored names depends on them. DecodeEscapes and HexDigitValue are also called
 * directly, without a document.
 */
#include "config/document/ConfigLookup.h"
#include "config/base/Heap.h"
#include "config/load/ConfigLoad.h"
#include "config/text/DecodeEscapes.h"

#include "tests/config/common/ConfigTestFiles.h"

#include <algorithm>

namespace {

class ConfigLookupTest : public ConfigFileTest {
protected:
    // Every call uses the same file name and the same document_, so a test can change an option
    // and load the same text again.
    ConfigStatus Load(const std::string &text) {
        return LoadConfigFile(document_, WriteFile("test.ini", text).c_str());
    }
};

TEST_F(ConfigLookupTest, ReadServiceTagsGivesTheDecodedValueAndItsLine) {
    ASSERT_EQ(Load("[Service]\r\nTags=ZentrixDebug\r\n"), kConfigOk);
    const char *value = nullptr;
    EXPECT_EQ(ReadServiceTags(document_, &value), 1);
    EXPECT_STREQ(value, "ZentrixDebug");
    EXPECT_EQ(document_->lastLineNumber, 2);
}

TEST_F(ConfigLookupTest, DecodedValuesComeWithTheirWholeLength) {
    ASSERT_EQ(Load("[Service]\nTags=ZentrixDebug\\x00junk\nName=\\x00\nPlain=abc\n"), kConfigOk);
    const struct {
        const char *key;
        // The explicit length keeps the bytes behind the NUL: 12 for the tag, 1 for the NUL and 4
        // for the rest make 17. Built from the literal alone, the string would stop at 12.
        std::string decoded;
    } cases[] = {
        {"Tags", std::string("ZentrixDebug\0junk", 17)},
        {"Name", std::string(1, '\0')},
        {"Plain", "abc"},
    };
    for (const auto &c : cases) {
        const char *value = nullptr;
        size_t length = 99;
        ASSERT_EQ(GetDecodedValue(document_, "Service", c.key, &value, &length), 1) << c.key;
        EXPECT_EQ(std::string(value, length), c.decoded) << c.key;
    }
    const char *value = nullptr;
    size_t length = 99;
    ASSERT_EQ(ReadServiceTags(document_, &value, &length), 1);
    EXPECT_EQ(std::string(value, length), cases[0].decoded);
    // The length is optional: with a null pointer the key is still found.
    EXPECT_EQ(ReadServiceTags(document_, &value, nullptr), 1);
    EXPECT_EQ(GetDecodedValue(document_, "Service", "none", &value, &length), 0);
    // A miss writes 0 over the 17 left by the earlier lookup, so no old length survives beside a
    // failed result.
    EXPECT_EQ(length, 0u);
}

TEST_F(ConfigLookupTest, NamesMatchWithoutCaseAndSurroundingWhitespaceByDefault) {
    const std::string text = "[ service ]\nTAGS = x\n";
    const char *value = nullptr;
    ASSERT_EQ(Load(text), kConfigOk);
    EXPECT_EQ(ReadServiceTags(document_, &value), 1);
    EXPECT_STREQ(value, "x");
    EXPECT_EQ(GetConfigValue(document_, "  SERVICE ", " tags  ", &value), 1);

    document_->caseSensitive = 1;
    ASSERT_EQ(Load(text), kConfigOk);
    value = "stale";
    EXPECT_EQ(ReadServiceTags(document_, &value), 0);
    EXPECT_EQ(value, nullptr);
    // The exact comparison finds these names without any spaces, so the loader has already taken
    // the whitespace around them off before storing them.
    EXPECT_EQ(GetConfigValue(document_, "service", "TAGS", &value), 1);
}

TEST_F(ConfigLookupTest, AbsentSectionOrKeyGivesZeroAndNull) {
    for (const char *text : {"[Service]\nOther=1\n", "[Other]\nTags=1\n", ""}) {
        ASSERT_EQ(Load(text), kConfigOk);
        const char *value = "stale";
        EXPECT_EQ(ReadServiceTags(document_, &value), 0) << text;
        EXPECT_EQ(value, nullptr) << text;
        value = "stale";
        EXPECT_EQ(GetConfigValue(document_, "Service", "Tags", &value), 0) << text;
        EXPECT_EQ(value, nullptr) << text;
    }
    // 0 can mean "not found" because list positions start at 1; a null document gives the same
    // answer.
    EXPECT_EQ(FindSectionIndex(nullptr, "Service"), 0);
    EXPECT_EQ(FindEntryIndex(nullptr, 0, "Tags"), 0);
}

// Many names in scrambled order: every one is found after the sort (by halving), without the
// sort (front to back) and after the comparison changed since the sort.
TEST_F(ConfigLookupTest, EveryStoredNameIsFoundWhateverTheOrder) {
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        // 17 and 40 share no factor, so each number from 0 to 39 comes up once: S0, s17, S34, s11
        // and so on. No two names are equal even without case, so none are merged.
        names.push_back((i % 2 ? "s" : "S") + std::to_string((i * 17) % 40));
    }
    std::string text;
    for (const std::string &name : names) {
        text += "[" + name + "]\n";
        for (int k = 0; k < 5; ++k) {
            text += (k % 2 ? "K" : "k") + std::to_string((k * 3) % 5) + "=" + name + "\n";
        }
    }
    for (int32_t sorted : {1, 0}) {
        for (int32_t caseSensitive : {0, 1}) {
            document_->sorted = sorted;
            document_->caseSensitive = caseSensitive;
            ASSERT_EQ(Load(text), kConfigOk);
            for (int32_t flipped : {0, 1}) {
                // Flipping the option after the load leaves the lists in the order of the other
                // comparison. Exact order puts every S name before the s names, while folded order
                // mixes them, so halving by the new comparison could miss stored names.
                document_->caseSensitive = caseSensitive ^ flipped;
                for (const std::string &name : names) {
                    ConfigSection *section = FindSection(document_, name.c_str());
                    ASSERT_NE(section, nullptr) << name << sorted << caseSensitive << flipped;
                    EXPECT_STREQ(section->name, name.c_str());
                    for (int k = 0; k < 5; ++k) {
                        std::string key = (k % 2 ? "K" : "k") + std::to_string((k * 3) % 5);
                        const char *value = nullptr;
                        ASSERT_EQ(GetConfigValue(document_, name.c_str(), key.c_str(), &value), 1)
                            << name << key << sorted << caseSensitive << flipped;
                        // Each value repeats its section's name, so a key found in the wrong
                        // section shows here.
                        EXPECT_EQ(value, name);
                    }
                }
            }
        }
    }
}

// Found by the fuzzer: trailing whitespace of a wanted name used to take part in the order, so
// "a " sorted after "a<tab>b" while the stored "a" sorts before it, and halving missed "a".
TEST_F(ConfigLookupTest, TrailingWhitespaceOfAWantedNameKeepsHalvingOnCourse) {
    // A space is 0x20 and a tab 0x09, so an untrimmed "a " would compare greater than the middle
    // key "a<tab>b" and send the search into the upper half, away from "a".
    ASSERT_EQ(Load("[S]\na=1\na\tb=2\nR=3\n"), kConfigOk);
    for (const char *key : {"a", "a ", "a\t", " A \r"}) {
        const char *value = nullptr;
        EXPECT_EQ(GetConfigValue(document_, "S ", key, &value), 1) << key;
        EXPECT_STREQ(value, "1");
    }
    const char *value = nullptr;
    // Whitespace is dropped at the ends alone; the tab inside the name still counts.
    EXPECT_EQ(GetConfigValue(document_, "S", "a\tb\t", &value), 1);
    EXPECT_STREQ(value, "2");
}

TEST_F(ConfigLookupTest, LastSectionRemembersTheLastSectionFound) {
    ASSERT_EQ(Load("[A]\nk=1\n[B]\nk=2\n"), kConfigOk);
    // Loading leaves no section remembered; a successful lookup sets it.
    EXPECT_EQ(document_->lastSection, nullptr);

    ConfigSection *a = FindSection(document_, "A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(document_->lastSection, a);
    EXPECT_EQ(FindSection(document_, "a"), a);
    EXPECT_EQ(FindSection(document_, "missing"), nullptr);
    // A miss keeps the remembered section instead of clearing it.
    EXPECT_EQ(document_->lastSection, a);

    ConfigSection *b = FindSection(document_, "B");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    EXPECT_EQ(document_->lastSection, b);
    // B is remembered at this point, so the name must still be compared before a remembered
    // section is returned.
    EXPECT_EQ(FindSection(document_, "A"), a);
    EXPECT_EQ(FindSection(document_, nullptr), nullptr);
}

// In these cases a backslash before a character other than n, t or x gives that character itself,
// so \r becomes the letter r and not a carriage return. A single backslash at the very end
// disappears.
TEST(DecodeEscapesTest, DecodesBackslashEscapes) {
    struct {
        const char *text;
        std::string decoded;
    } cases[] = {
        {"a\\nb", "a\nb"},
        {"\\\\", "\\"},
        {"\\x41\\x62", "Ab"},
        {"\\xfF", "\xff"},
        {"abc\\", "abc"},
        {"\\nabc\\t", "\nabc\t"},
        {"\\q\\\"\\r", "q\"r"},
        {"n t x", "n t x"},
        {"say \"hi\"", "say \"hi\""},
        {" \\t ", " \t "},
        {"", ""},
        // An escaped x without two hexadecimal digits behind it stays "x", and the bytes
        // behind it are read as they are.
        {"\\x", "x"},
        {"\\x4", "x4"},
        {"\\xg1", "xg1"},
        {"\\x4g", "x4g"},
        {"\\x4\\n", "x4\n"},
        {"\\x\\", "x"},
        // A NUL byte is decoded like any other, and the length says where the text ends.
        {"Tag\\x00junk", std::string("Tag\0junk", 8)},
        {"Tag\\x00", std::string("Tag\0", 4)},
        {"\\x00\\x00", std::string(2, '\0')},
    };
    for (const auto &c : cases) {
        // Both results start with junk, so a call that reports success without setting them cannot
        // pass.
        char *decoded = reinterpret_cast<char *>(1);
        size_t length = 99;
        ASSERT_EQ(DecodeEscapes(c.text, &decoded, &length), kConfigOk) << c.text;
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(std::string(decoded, length), c.decoded) << c.text;
        // The terminator stands behind the full length, even when the decoded text holds NUL bytes
        // of its own.
        EXPECT_EQ(decoded[length], '\0') << c.text;
        // The decoded text belongs to the caller, who releases it with HeapFree.
        HeapFree(decoded);
    }
}

TEST(DecodeEscapesTest, EscapedXAtTheEndReadsNothingBehindTheText) {
    // Exactly sized heap copies, so that a read past the end shows under AddressSanitizer.
    for (const char *text : {"\\x", "\\x4", "a\\x"}) {
        size_t length = strlen(text);
        char *exact = static_cast<char *>(HeapMalloc(length + 1));
        memcpy(exact, text, length + 1);
        char *decoded = nullptr;
        size_t decodedLength = 0;
        EXPECT_EQ(DecodeEscapes(exact, &decoded, &decodedLength), kConfigOk) << text;
        HeapFree(decoded);
        HeapFree(exact);
    }
}

TEST(HexDigitValueTest, GivesDigitValuesAndMinusOneOtherwise) {
    // All 256 byte values are tried, including those above 0x7F, which would be negative in a
    // signed char. For example, 'f' gives 5 + 10 = 15 and 'g' gives -1.
    for (int c = 0; c < 256; ++c) {
        int32_t expected = -1;
        if (c >= '0' && c <= '9') {
            expected = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            expected = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            expected = c - 'A' + 10;
        }
        EXPECT_EQ(HexDigitValue(static_cast<unsigned char>(c)), expected) << c;
    }
}

TEST_F(ConfigLookupTest, QuotedValuesComeBackWithoutTheEnclosingPair) {
    // The value in the file is "a \"in\" "b"", where the last two quotes close b and the whole
    // value. One outer pair is removed and b keeps its own; the backslashes stay until the value
    // is decoded.
    ASSERT_EQ(Load("[S]\nk=\"a \\\"in\\\" \"b\"\"\n"), kConfigOk);
    const char *value = nullptr;
    ASSERT_EQ(GetConfigValue(document_, "S", "k", &value), 1);
    EXPECT_STREQ(value, "a \\\"in\\\" \"b\"");
    ASSERT_EQ(GetDecodedValue(document_, "S", "k", &value), 1);
    EXPECT_STREQ(value, "a \"in\" \"b\"");
}

TEST_F(ConfigLookupTest, ValueBufferGrowsAndShrinksOnlyBeyondItsSlack) {
    std::string text = "[S]\n";
    for (size_t length : {2000, 900, 10, 100}) {
        text += "v" + std::to_string(length) + "=" + std::string(length, 'x') + "\n";
    }
    ASSERT_EQ(Load(text), kConfigOk);
    // Even a stored value of 2000 bytes does not enlarge the buffer during the load; decoding does
    // that.
    EXPECT_EQ(document_->valueBuffer->size, 256u);
    const struct {
        const char *key;
        uint32_t size;
    } steps[] = {{"v100", 256}, {"v2000", 2001}, {"v900", 901}, {"v10", 901}, {"v100", 901}};
    // The order of the steps matters, as each size follows from the one before. v2000 needs 2001
    // bytes with its terminator, so the buffer grows; v900 would leave 2001 - 901 = 1100 spare, so
    // it shrinks; v10 leaves 901 - 11 = 890 spare, and the buffer stays.
    for (const auto &step : steps) {
        const char *value = nullptr;
        ASSERT_EQ(GetDecodedValue(document_, "S", step.key, &value), 1) << step.key;
        EXPECT_EQ(document_->valueBuffer->size, step.size) << step.key;
        // The value points into the document's own buffer, so a later decoded lookup can overwrite
        // or move it; copy it to keep it longer.
        EXPECT_EQ(value, reinterpret_cast<const char *>(document_->valueBuffer->data));
        // The digits behind the v give the length of the value, so "v900" must yield 900 bytes.
        EXPECT_EQ(strlen(value), static_cast<size_t>(strtol(step.key + 1, nullptr, 10)))
            << step.key;
    }
    const char *value = "stale";
    EXPECT_EQ(GetDecodedValue(document_, "S", "none", &value), 0);
    EXPECT_EQ(value, nullptr);
}

} // namespace
