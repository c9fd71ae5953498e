/*
 * Table-driven tests that run single lines through the line parser and single values through the
 * quote stripper, without a file or a document. For a whole line, three marked buffers go to the
 * parser, and the kind and the buffers' texts come back as strings to compare with the table row.
 * Section headers are also parsed directly from the text behind the bracket, and quotes are
 * stripped from a bare entry that each case builds and frees.
 */
#include "config/document/LineParser.h"

#include "config/base/Heap.h"
#include "config/text/ConfigStrings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Stands for an output the parser did not write, so that a table row can tell it from "", which
// means written but empty.
constexpr const char *kUntouched = "(untouched)";

// Holds copies of the texts, since the buffers they are read from end with the call to Parse.
struct Parsed {
    LineKind kind;
    std::string section, key, value;
};

// An output buffer of exactly the size the parser may rely on, strlen(line) + 1, filled with
// '#' so that an output the kind does not use can be told from one set to the empty string.
class Output {
public:
    // The last byte is NUL from the start, so the buffer can be read as a string even if the
    // parser leaves it alone.
    explicit Output(const char *line) : bytes_(strlen(line) + 1, '#') { bytes_.back() = '\0'; }
    char *data() { return bytes_.data(); }
    std::string text() const {
        // With one byte, the NUL of an untouched output and an empty result look alike.
        std::string filler(bytes_.size() - 1, '#');
        // For "key=" the filler is "####"; an empty value puts a NUL in front, so the buffer reads
        // as "" and differs from it.
        return (bytes_.size() == 1 || filler == bytes_.data()) ? kUntouched : bytes_.data();
    }

private:
    std::vector<char> bytes_;
};

Parsed Parse(int32_t loose, const char *line) {
    Output section(line), key(line), value(line);
    // All three buffers are passed whatever the kind, and read only after the call.
    LineKind kind = ParseConfigLine(loose, line, section.data(), key.data(), value.data());
    return {kind, section.text(), key.text(), value.text()};
}

struct LineCase {
    int32_t loose;
    const char *line;
    LineKind kind;
    const char *section, *key, *value;
};

// In a row it demands that the parser leave that output alone, as the error and comment rows do
// for all three.
const char *const U = kUntouched;

TEST(LineParserTest, KindsAndPieces) {
    // The first separator splits the line: loose "k:a=b" gives "k" and "a=b", strict gives "k:a"
    // and "b". In "key: =x" the space keeps ":" and "=" from joining, so "=" stays in the value. A
    // header ends at its first "]", so "[a[b] ]" names "a[b". Any nonzero loose value should do,
    // hence the row with 8.
    const LineCase cases[] = {
        {0, "  key = value  ", kLineKeyValue, U, "key", "value"},
        {0, "key=", kLineEmptyValue, U, "key", ""},
        {0, "key =   ", kLineEmptyValue, U, "key", ""},
        {0, "=value", kLineError, U, U, U},
        {0, "   = value", kLineError, U, U, U},
        {0, "", kLineError, U, U, U},
        {0, " \t \t", kLineError, U, U, U},
        {0, "no separator", kLineError, U, U, U},
        {0, "; comment", kLineNone, U, U, U},
        {0, "   ;x=1", kLineNone, U, U, U},
        {0, "#x=1", kLineKeyValue, U, "#x", "1"},
        {0, "key=a=b", kLineKeyValue, U, "key", "a=b"},
        {0, "key = a ; note", kLineKeyValue, U, "key", "a ; note"},
        {0, "k = \"a b\" ", kLineKeyValue, U, "k", "\"a b\""},
        {0, "a b = c  d", kLineKeyValue, U, "a b", "c  d"},
        {0, "\v\f\r key\t=\tv\r\n", kLineKeyValue, U, "key", "v"},
        // Bytes from 128 up are not whitespace, whatever the locale.
        {0, "\xa0k\xa0=\xa0v\x85", kLineKeyValue, U, "\xa0k\xa0", "\xa0v\x85"},
        // Strict syntax takes ":" as text.
        {0, "key: value", kLineError, U, U, U},
        {0, "a:=b", kLineKeyValue, U, "a:", "b"},
        {0, "k:a=b", kLineKeyValue, U, "k:a", "b"},
        // Loose syntax also separates at ":" and ":=".
        {1, "key: value", kLineKeyValue, U, "key", "value"},
        {8, "key := value", kLineKeyValue, U, "key", "value"},
        {1, "key:=", kLineEmptyValue, U, "key", ""},
        {1, "key: =x", kLineKeyValue, U, "key", "=x"},
        {1, "k=a:b", kLineKeyValue, U, "k", "a:b"},
        {1, "k:a=b", kLineKeyValue, U, "k", "a=b"},
        {1, ":=v", kLineError, U, U, U},
        {1, "key=a=b", kLineKeyValue, U, "key", "a=b"},
        // Section headers.
        {0, "[ Service ]", kLineSection, "Service", U, U},
        {0, "[Service] trailing", kLineSection, "Service", U, U},
        {0, "  [S]", kLineSection, "S", U, U},
        {0, "[a=b]", kLineSection, "a=b", U, U},
        {0, "[a[b] ]", kLineSection, "a[b", U, U},
        {1, "[x:y]", kLineSection, "x:y", U, U},
        {0, "[]", kLineError, U, U, U},
        {0, "[   ]", kLineError, U, U, U},
        {0, "[Service", kLineError, U, U, U},
        {0, "[", kLineError, U, U, U},
    };
    for (const LineCase &c : cases) {
        // Printed as a std::string, the line shows its control and high bytes escaped, and no
        // pointer address.
        SCOPED_TRACE(testing::Message()
                     << "loose " << c.loose << ": " << testing::PrintToString(std::string(c.line)));
        Parsed parsed = Parse(c.loose, c.line);
        EXPECT_EQ(parsed.kind, c.kind);
        EXPECT_EQ(parsed.section, c.section);
        EXPECT_EQ(parsed.key, c.key);
        EXPECT_EQ(parsed.value, c.value);
    }
}

TEST(LineParserTest, SectionHeaderOnTheTextBehindTheBracket) {
    // Shared by the calls below: the name from the first must still be there after the two that
    // fail.
    char section[16] = "";
    EXPECT_EQ(ParseSectionHeader("  Tags\t] x", section), kLineSection);
    EXPECT_STREQ(section, "Tags");
    EXPECT_EQ(ParseSectionHeader(" \t]", section), kLineError);
    EXPECT_EQ(ParseSectionHeader("Tags", section), kLineError);
    EXPECT_STREQ(section, "Tags");
}

struct QuoteCase {
    ConfigFlags flags;
    const char *value;
    const char *stripped;
    // The character code of the removed quote, 34 for double and 39 for single, or 0 when nothing
    // was removed.
    int32_t quoteChar;
};

TEST(LineParserTest, StripValueQuotesRemovesOneEnclosingPair) {
    const ConfigFlags both = kConfigStripDoubleQuotes | kConfigStripSingleQuotes;
    const QuoteCase cases[] = {
        {both, "\"abc\"", "abc", 34},
        {both, "'abc'", "abc", 39},
        {both, "\"\"", "", 34},
        {both, "''", "", 39},
        {both, "\"", "\"", 0},
        {both, "", "", 0},
        {both, "\"abc'", "\"abc'", 0},
        {both, "\"'abc'\"", "'abc'", 34},
        {both, "'\"abc\"'", "\"abc\"", 39},
        {both, "\" a \"b\" \"", " a \"b\" ", 34},
        {kConfigStripDoubleQuotes, "'abc'", "'abc'", 0},
        {kConfigStripDoubleQuotes, "\"abc\"", "abc", 34},
        {kConfigStripSingleQuotes, "\"abc\"", "\"abc\"", 0},
        {kConfigStripSingleQuotes, "'abc'", "abc", 39},
        {0, "\"abc\"", "\"abc\"", 0},
    };
    for (const QuoteCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << ": " << c.value);
        // The value is a heap copy because stripping may write to it, which a literal forbids.
        // Starting quoteChar at -1 shows that 0 is really stored when no pair is removed.
        ConfigEntry entry = {nullptr, DuplicateString(c.value), -1, -1};
        ASSERT_NE(entry.value, nullptr);
        StripValueQuotes(&entry, c.flags);
        EXPECT_STREQ(entry.value, c.stripped);
        EXPECT_EQ(entry.quoteChar, c.quoteChar);
        // Frees the pointer as stripping left it, so it must still be one the heap accepts, not
        // one moved past the opening quote.
        HeapFree(entry.value);
    }
    // A null entry must be accepted; returning without a crash is the whole check.
    StripValueQuotes(nullptr, both);
}

} // namespace
