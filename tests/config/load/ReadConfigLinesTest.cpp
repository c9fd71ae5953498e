/*
 * Loads small INI texts into a document and checks what is stored: the order of sections and
 * entries, merged names, line numbers, stripped quotes and the first malformed line. Most tests go
 * through Load, which writes the text to a file and hands it to LoadConfigFile; the read-error
 * tests call ReadConfigLines directly with a reader whose read function is replaced. Both work on
 * the fixture's document_, whose settings must be set before a load and stay in force for later
 * loads in the same test. Each load replaces the contents left by the one before.
 */
#include "config/load/ReadConfigLines.h"
#include "config/document/ConfigLookup.h"
#include "config/document/ConfigNameOrder.h"
#include "config/load/ConfigLoad.h"

#include "tests/config/common/ConfigTestFiles.h"

#include <cstdio>

namespace {

class ReadConfigLinesTest : public ConfigFileTest {
protected:
    // Reads with whatever flags, order and merge settings document_ has at the time of the call,
    // so a test changes those first and then loads the same text again to compare.
    ConfigStatus Load(const std::string &text) {
        return LoadConfigFile(document_, WriteFile("test.ini", text).c_str());
    }
};

using Texts = std::vector<std::string>;

TEST_F(ReadConfigLinesTest, RepeatedSectionsContinueTheFirstUnlessMergingIsOff) {
    const std::string text = "[B]\nx=1\n[C]\ny=2\n[A]\nz=3\n[a]\nw=4\n";
    ASSERT_EQ(Load(text), kConfigOk);
    EXPECT_EQ(SectionNames(document_), (Texts{"A", "B", "C"}));
    const ConfigSection *a = FindSection(document_, "a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(EntryTexts(a), (Texts{"w=4", "z=3"}));
    EXPECT_EQ(a->lineNumber, 7);

    document_->mergeDuplicates = 0;
    ASSERT_EQ(Load(text), kConfigOk);
    // The count shows that [A] and [a] are now two sections; their order is left open because they
    // compare equal without regard to case.
    EXPECT_EQ(RecordListCount(document_->sections), 4);
}

TEST_F(ReadConfigLinesTest, RepeatedKeysReplaceTheValueUnlessMergingIsOff) {
    const std::string text = "[S]\nb=1\nc=2\na=3\nA=4\n";
    ASSERT_EQ(Load(text), kConfigOk);
    const ConfigSection *s = ConfigFileSectionAt(document_, 1);
    EXPECT_EQ(EntryTexts(s), (Texts{"a=4", "b=1", "c=2"}));
    EXPECT_EQ(ConfigSectionEntryAt(s, 1)->lineNumber, 5);

    document_->mergeDuplicates = 0;
    // Sorting goes off as well, so that the two equal keys have one definite order, that of the
    // file.
    document_->sorted = 0;
    ASSERT_EQ(Load(text), kConfigOk);
    EXPECT_EQ(EntryTexts(ConfigFileSectionAt(document_, 1)), (Texts{"b=1", "c=2", "a=3", "A=4"}));
}

// z is the last letter the case fold takes: names that differ in its case alone merge, also
// where there are enough sections and keys for them to be found by their hash.
TEST_F(ReadConfigLinesTest, NamesThatDifferInTheCaseOfZMerge) {
    const struct {
        const char *lower;
        const char *upper;
    } names[] = {
        {"z", "Z"}, {"buzz", "BUZZ"}, {"zzzzzzzzz", "zZzZzZzZz"}, {"quiz_zone", "QUIZ_ZONE"}};
    std::string text;
    for (int i = 0; i < 40; ++i) {
        text += "[filler" + std::to_string(i) + "]\n";
    }
    text += "[zone]\n";
    for (int i = 0; i < 40; ++i) {
        text += "key" + std::to_string(i) + "=0\n";
    }
    for (const auto &name : names) {
        text += std::string(name.lower) + "=lower\n";
    }
    for (const auto &name : names) {
        text += std::string(name.upper) + "=upper\n";
    }
    // [other] comes between the two headers, so [ZONE] has to be found among the stored sections
    // and not just matched with the current one.
    text += "[other]\n[ZONE]\nlast=1\n";
    ASSERT_EQ(Load(text), kConfigOk);

    // 40 fillers, one merged zone and other.
    EXPECT_EQ(RecordListCount(document_->sections), 42);
    const ConfigSection *zone = FindSection(document_, "zone");
    ASSERT_NE(zone, nullptr);
    // 40 numbered keys, the four merged names and "last", which arrives under the second header.
    EXPECT_EQ(RecordListCount(zone->entries), 45);
    EXPECT_NE(FindEntry(zone, 0, "last"), nullptr);
    for (const auto &name : names) {
        const char *value = nullptr;
        EXPECT_EQ(GetConfigValue(document_, "zone", name.lower, &value), 1) << name.lower;
        EXPECT_STREQ(value, "upper") << name.lower;
    }
}

struct ErrorLineCase {
    const char *text;
    ConfigFlags flags;
    // Counted from 1; -1 when no line is malformed.
    int32_t firstErrorLine;
    Texts entries;
};

TEST_F(ReadConfigLinesTest, FirstErrorLineIsTheFirstMalformedLine) {
    const ErrorLineCase cases[] = {
        {"[S]\nk=\n", kConfigStripDoubleQuotes, 2, {}},
        {"[S]\nk=\n", kConfigStripDoubleQuotes | kConfigAcceptEmptyValue, -1, {"k="}},
        {"[S]\na=1\n\nb=2\n", kConfigStripDoubleQuotes, 3, {"a=1", "b=2"}},
        {"[S]\na=1\r\n\r\nb=2\r\nnone\r\n", kConfigStripDoubleQuotes, 3, {"a=1", "b=2"}},
        {"[S]\n; note\n[]\nc\n", kConfigStripDoubleQuotes, 3, {}},
    };
    for (const ErrorLineCase &c : cases) {
        document_->flags = c.flags;
        ASSERT_EQ(Load(c.text), kConfigOk) << c.text;
        EXPECT_EQ(document_->firstErrorLine, c.firstErrorLine) << c.text;
        // One section in each case, so "[]" must not open a second one.
        ASSERT_EQ(RecordListCount(document_->sections), 1) << c.text;
        EXPECT_EQ(EntryTexts(ConfigFileSectionAt(document_, 1)), c.entries) << c.text;
    }
}

TEST_F(ReadConfigLinesTest, EnclosingQuotesAreStrippedAsTheFlagsSay) {
    const std::string text = "[S]\nd=\"abc\"\ns='abc'\n";
    ASSERT_EQ(Load(text), kConfigOk);
    const ConfigSection *s = ConfigFileSectionAt(document_, 1);
    EXPECT_EQ(EntryTexts(s), (Texts{"d=abc", "s='abc'"}));
    // 34 is the double quote that was taken off; an entry whose quotes stay in its value has 0.
    EXPECT_EQ(ConfigSectionEntryAt(s, 1)->quoteChar, 34);
    EXPECT_EQ(ConfigSectionEntryAt(s, 2)->quoteChar, 0);

    document_->flags = kConfigStripDoubleQuotes | kConfigStripSingleQuotes;
    // The appended d='x' replaces the earlier d, and its quote character has to change with the
    // value, from 34 to 39.
    ASSERT_EQ(Load(text + "d='x'\n"), kConfigOk);
    s = ConfigFileSectionAt(document_, 1);
    EXPECT_EQ(EntryTexts(s), (Texts{"d=x", "s=abc"}));
    EXPECT_EQ(ConfigSectionEntryAt(s, 1)->quoteChar, 39);
}

// Lines around the sizes where the buffers double (256, 512, 1024, ...), with and without a
// line end behind them, keep every byte and their line numbers.
TEST_F(ReadConfigLinesTest, LongLinesAreStoredWhole) {
    const size_t lengths[] = {254, 255, 256, 257, 300, 511, 512, 1023, 1024, 2083, 2084, 5000};
    for (size_t length : lengths) {
        for (bool lineEnd : {true, false}) {
            // The lengths are those of the whole line, so the two characters of "k=" come off the
            // value.
            std::string value(length - 2, 'v');
            // Marks every seventh byte with a changing letter (a, h, o, ...), so that a lost,
            // doubled or shifted piece makes the values differ.
            for (size_t i = 0; i < value.size(); i += 7) {
                value[i] = static_cast<char>('a' + i % 26);
            }
            std::string line = "k=" + value;
            std::string text = "[S]\nfirst=1\n" + line + (lineEnd ? "\nlast=2\n" : "");
            ASSERT_EQ(Load(text), kConfigOk) << length;
            const ConfigSection *s = ConfigFileSectionAt(document_, 1);
            const ConfigEntry *k = FindEntry(s, 0, "k");
            ASSERT_NE(k, nullptr) << length << lineEnd;
            EXPECT_EQ(k->value, value) << length << lineEnd;
            EXPECT_EQ(k->lineNumber, 3) << length << lineEnd;
            EXPECT_EQ(RecordListCount(s->entries), lineEnd ? 3 : 2) << length;
            const ConfigEntry *last = FindEntry(s, 0, "last");
            if (lineEnd) {
                ASSERT_NE(last, nullptr) << length;
                EXPECT_EQ(last->lineNumber, 4) << length;
            }
            EXPECT_EQ(document_->firstErrorLine, -1) << length << lineEnd;
        }
    }
}

TEST_F(ReadConfigLinesTest, LooseSyntaxKeepsLinesBeforeTheFirstHeader) {
    const std::string text = "a=1\nb:2\n[S]\nc:=3\n";
    ASSERT_EQ(Load(text), kConfigOk);
    EXPECT_EQ(SectionNames(document_), (Texts{"S"}));
    // Strict syntax takes ":" as part of the key.
    EXPECT_EQ(EntryTexts(ConfigFileSectionAt(document_, 1)), (Texts{"c:=3"}));
    EXPECT_EQ(document_->firstErrorLine, 2);

    document_->flags |= kConfigLooseSyntax;
    ASSERT_EQ(Load(text), kConfigOk);
    // Lines before the first header get a section of their own, shown as "(null)", with -1 for its
    // line since no header line exists.
    ASSERT_EQ(SectionNames(document_), (Texts{"(null)", "S"}));
    EXPECT_EQ(ConfigFileSectionAt(document_, 1)->lineNumber, -1);
    EXPECT_EQ(EntryTexts(ConfigFileSectionAt(document_, 1)), (Texts{"a=1", "b=2"}));
    // With loose syntax ":=" is taken whole as the separator, so neither character ends up in the
    // key or the value.
    EXPECT_EQ(EntryTexts(ConfigFileSectionAt(document_, 2)), (Texts{"c=3"}));
    EXPECT_EQ(document_->firstErrorLine, -1);
}

TEST_F(ReadConfigLinesTest, SortsSectionsAndEntriesByTheNameComparison) {
    struct {
        const char *text;
        int32_t caseSensitive;
        Texts sections;
        Texts entries; // of the first section
    } cases[] = {
        {"[b]\n[A]\n[c]\nk=1\n", 0, {"A", "b", "c"}, {}},
        {"[B]\nb=1\nC=2\na=3\n[a]\n", 0, {"a", "B"}, {}},
        {"[B]\nb=1\nC=2\na=3\n[a]\n", 1, {"B", "a"}, {"C=2", "a=3", "b=1"}},
        {"[a]\nb=1\nC=2\na=3\n", 0, {"a"}, {"a=3", "b=1", "C=2"}},
    };
    // The second and third cases load the same text: without regard to case "a" comes before "B",
    // by character code "B" (66) comes before "a" (97), and "C" before "a" among the keys.
    for (const auto &c : cases) {
        document_->caseSensitive = c.caseSensitive;
        ASSERT_EQ(Load(c.text), kConfigOk) << c.text;
        EXPECT_EQ(SectionNames(document_), c.sections) << c.text;
        EXPECT_EQ(EntryTexts(ConfigFileSectionAt(document_, 1)), c.entries) << c.text;
        EXPECT_EQ(document_->sectionsOrder, ConfigOrderFor(c.caseSensitive));
    }

    document_->sorted = 0;
    document_->caseSensitive = 0;
    ASSERT_EQ(Load("[b]\nz=1\ny=2\n[A]\n"), kConfigOk);
    EXPECT_EQ(SectionNames(document_), (Texts{"b", "A"}));
    EXPECT_EQ(EntryTexts(ConfigFileSectionAt(document_, 1)), (Texts{"z=1", "y=2"}));
    EXPECT_EQ(document_->sectionsOrder, kConfigOrderNone);
}

// Fails every read after the first chunk: the stream is past its start then.
ConfigStatus FailAfterFirstChunk(FILE *stream, uint32_t wanted, uint32_t *got, void *buffer) {
    if (ftell(stream) > 0) {
        *got = 0;
        return kConfigErrRead;
    }
    return ReadFileChunk(stream, wanted, got, buffer);
}

// Fails before a single byte arrives, so no line can reach the document.
ConfigStatus FailAtOnce(FILE *, uint32_t, uint32_t *got, void *) {
    *got = 0;
    return kConfigErrRead;
}

class ReadErrorTest : public ReadConfigLinesTest {
protected:
    ConfigStatus ReadWith(const std::string &text, LineReadFunction read) {
        std::string path = WriteFile("read.ini", text);
        FILE *stream = fopen(path.c_str(), "rb");
        EXPECT_NE(stream, nullptr);
        LineReader *reader = LineReaderCreate(stream);
        EXPECT_NE(reader, nullptr);
        // Has to be replaced before ReadConfigLines asks for the first chunk.
        reader->read = read;
        ConfigStatus status = ReadConfigLines(document_, reader);
        // The reader goes first; the stream remains the caller's, and closing it here must still
        // succeed.
        LineReaderDestroy(reader);
        EXPECT_EQ(fclose(stream), 0);
        return status;
    }
};

TEST_F(ReadErrorTest, ReadErrorKeepsWhatWasStoredInFileOrder) {
    ASSERT_EQ(Load("[Old]\nk=v\n"), kConfigOk);
    // Sections and keys that a sorted search would miss, a multi-line key, then a long comment
    // that runs into the failing second chunk.
    std::string text = "[c]\nk Line1=a\nk Line2=b\n[b]\n[a]\nz=1\ny=2\nx=3\n;" +
                       std::string(3000, '-') + "\n[d]\n";

    EXPECT_EQ(ReadWith(text, FailAfterFirstChunk), kConfigErrRead);

    // A failed read skips the sorting, although document_ is set to sort.
    EXPECT_EQ(SectionNames(document_), (Texts{"c", "b", "a"}));
    EXPECT_EQ(EntryTexts(ConfigFileSectionAt(document_, 1)), (Texts{"k Line1=a", "k Line2=b"}));
    EXPECT_EQ(FindSection(document_, "Old"), nullptr);
    // These names lie in falling order, so a lookup that halved the list as if sorted would miss
    // some.
    for (const char *name : {"a", "b", "c"}) {
        EXPECT_NE(FindSection(document_, name), nullptr) << name;
    }
    const char *value = nullptr;
    for (const char *key : {"x", "y", "z"}) {
        EXPECT_EQ(GetConfigValue(document_, "a", key, &value), 1) << key;
    }
    EXPECT_EQ(GetConfigValue(document_, "c", "k Line2", &value), 1);
    EXPECT_STREQ(value, "b");
}

TEST_F(ReadErrorTest, ReadErrorAtTheStartEmptiesTheDocument) {
    ASSERT_EQ(Load("[Old]\nk=v\n"), kConfigOk);
    EXPECT_EQ(ReadWith("[New]\n", FailAtOnce), kConfigErrRead);
    EXPECT_EQ(RecordListCount(document_->sections), 0);
    // The old section is gone, so a pointer kept to it would dangle.
    EXPECT_EQ(document_->lastSection, nullptr);
}

} // namespace
