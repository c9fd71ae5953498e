// A document loaded for lookups only keeps its lists in file order, and must answer every lookup
// as the sorted document of the same file does: the same value, from the same line.
#include "config/document/ConfigLookup.h"
#include "config/document/ConfigNameOrder.h"
#include "config/load/ConfigLoad.h"
#include "config/records/RecordList.h"

#include "tests/config/common/ConfigTestFiles.h"
#include "tests/config/common/IndexedLoads.h"

#include <cctype>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>

namespace {

struct LookupOnlyCase {
    const char *name;
    const char *text;
};

void PrintTo(const LookupOnlyCase &c, std::ostream *out) {
    *out << c.name;
}

const LookupOnlyCase kCases[] = {
    {"KeysInOtherCase", "[Service]\nzone=eu\ntags=First\nTAGS=Second\nTags=Third\nalpha=1\n"},
    {"RepeatedSections", "[zulu]\nk=1\n[Service]\nTags=1\n[Other]\nx=1\n[SERVICE]\nTags=2\nName=n\n"
                         "[service]\nName=3\nTags=4\n"},
    {"JoinedKeys", "[Service]\nTags Line1=Zen\nTags Line2=trix\nTags=Prod\nTags Line1=Debug\n"
                   "b=1\nTAGS Line1=x\nTAGS Line2=y\n"},
    {"JoinedKeyBehindItsKey", "[Service]\nTags=Prod\nz=1\nTags Line1=Zentrix\nTags Line2=Debug\n"},
    {"JoinedKeysInRepeatedSections",
     "[Service]\nTags Line1=a\nTags Line2=b\n[x]\n[service]\nTags=c\n[SERVICE]\nTags Line1=d\n"},
    {"KeysBeforeTheFirstHeader", "Tags=free\nk=1\n[(null)]\nTags=named\n[Service]\nTags=s\n"},
    {"NamesOutOfOrder",
     "[delta]\nq=1\nb=2\na=3\n[Alpha]\nZ=1\ny=2\n[charlie]\nm=1\n[bravo]\nM=2\n[Delta]\nA=4\n"},
};

// What a lookup answers: found, value, the line it came from.
std::string Answer(ConfigFile *document, const std::string &section, const std::string &key) {
    const char *value = nullptr;
    document->lastLineNumber = -7;
    int32_t found = GetConfigValue(document, section.c_str(), key.c_str(), &value);
    return std::to_string(found) + " " + Quoted(value) + " line " +
           std::to_string(document->lastLineNumber);
}

std::string InCase(std::string name, int (*change)(int)) {
    for (char &c : name) {
        c = static_cast<char>(change(static_cast<unsigned char>(c)));
    }
    return name;
}

// The name as written and in both letter cases.
std::set<std::string> Variants(const std::string &name) {
    return {name, InCase(name, toupper), InCase(name, tolower)};
}

using Query = std::pair<std::string, std::string>;

// Every section name of the document with every key name of that section, each in its variants,
// and names that are not there.
std::set<Query> QueriesOf(const ConfigFile *document) {
    std::set<Query> queries = {{"absent", "Tags"}, {"", ""}};
    for (int32_t i = 1; i <= RecordListCount(document->sections); ++i) {
        const ConfigSection *section = ConfigFileSectionAt(document, i);
        std::set<std::string> keys = {"Tags", "absent", ""};
        for (int32_t j = 1; j <= RecordListCount(section->entries); ++j) {
            std::set<std::string> variants = Variants(ConfigSectionEntryAt(section, j)->key);
            keys.insert(variants.begin(), variants.end());
        }
        for (const std::string &name : Variants(section->name)) {
            for (const std::string &key : keys) {
                queries.insert({name, key});
            }
        }
    }
    return queries;
}

class LookupOnlyTest : public ConfigFileTest {
protected:
    // Loads `text` sorted and for lookups only under every option set, and compares the answers
    // of every section and key name in the file.
    void ExpectSameAnswers(const std::string &text) {
        std::string path = WriteFile("test.ini", text);
        for (const Options &options : kOptions) {
            ConfigFile *sorted = Loaded(path, options, 0);
            ConfigFile *lookupOnly = Loaded(path, options, kConfigLookupOnly);
            ASSERT_NE(sorted, nullptr);
            ASSERT_NE(lookupOnly, nullptr);
            for (const Query &query : QueriesOf(sorted)) {
                ASSERT_EQ(Answer(lookupOnly, query.first, query.second),
                          Answer(sorted, query.first, query.second))
                    << "[" << query.first << "] " << query.second << ", merge "
                    << options.mergeDuplicates << " case " << options.caseSensitive << " flags "
                    << options.flags << "\n"
                    << text;
            }
            DestroyConfigFile(sorted);
            DestroyConfigFile(lookupOnly);
        }
    }

    static ConfigFile *Loaded(const std::string &path, const Options &options, ConfigFlags more) {
        ConfigFile *document = CreateConfigFile();
        if (document == nullptr) {
            return nullptr;
        }
        document->mergeDuplicates = options.mergeDuplicates;
        document->caseSensitive = options.caseSensitive;
        document->flags = options.flags | more;
        EXPECT_EQ(LoadConfigFile(document, path.c_str()), kConfigOk) << path;
        return document;
    }
};

class LookupOnlyFilesTest : public LookupOnlyTest,
                            public testing::WithParamInterface<LookupOnlyCase> {};

TEST_P(LookupOnlyFilesTest, AnswersAsTheSortedDocument) {
    ExpectSameAnswers(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Files, LookupOnlyFilesTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LookupOnlyCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(LookupOnlyTest, AnswersAsTheSortedDocumentOnShortNames) {
    std::mt19937 random(2027); // NOLINT(cert-msc32-c,cert-msc51-cpp): the same files each run
    for (bool lineParts : {false, true}) {
        ExpectSameAnswers(ShortNamesFile(random, lineParts));
    }
}

TEST_F(LookupOnlyTest, LeavesTheListsInFileOrder) {
    document_->flags |= kConfigLookupOnly;
    ASSERT_EQ(LoadConfigFile(document_, WriteFile("test.ini", "[b]\nz=1\ny=2\n[a]\nk=1\n").c_str()),
              kConfigOk);
    ASSERT_EQ(RecordListCount(document_->sections), 2);
    EXPECT_STREQ(ConfigFileSectionAt(document_, 1)->name, "b");
    EXPECT_STREQ(ConfigSectionEntryAt(ConfigFileSectionAt(document_, 1), 1)->key, "z");
    EXPECT_EQ(document_->sectionsOrder, kConfigOrderNone);
}

// A list whose order among equal names is not the order of their lines (which no load makes
// today): the scan still answers with the smallest line, as the sort would put it first.
TEST_F(LookupOnlyTest, ScanTakesTheSmallestLineWhateverTheListOrder) {
    ConfigSection *section = ConfigSectionCreate("Service", 1);
    ASSERT_NE(section, nullptr);
    const struct {
        const char *key;
        int32_t line;
    } entries[] = {{"Tags", 9}, {"other", 2}, {"TAGS", 4}, {"tags", 6}};
    for (const auto &e : entries) {
        ConfigEntry *entry = ConfigEntryCreate(e.key, "v", 0);
        ASSERT_NE(entry, nullptr);
        entry->lineNumber = e.line;
        ASSERT_TRUE(RecordListAppend(section->entries, &entry));
    }
    EXPECT_EQ(ScanEntriesForSmallestLine(section, 0, "tags"), 3);
    EXPECT_EQ(ScanEntriesForSmallestLine(section, 1, "tags"), 4);
    EXPECT_EQ(ScanEntriesForSmallestLine(section, 0, "none"), 0);
    EXPECT_EQ(FindEntryIndex(section, 0, "Tags"), 3);
    ConfigSectionDestroy(section);
    EXPECT_EQ(ScanEntriesForSmallestLine(nullptr, 0, "Tags"), 0);
    EXPECT_EQ(ScanSectionsForSmallestLine(nullptr, "Service"), 0);
}

} // namespace
