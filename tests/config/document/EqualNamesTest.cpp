// With repeated names kept apart (merging off), a lookup must find the first of them in file
// order, in a sorted document as in one searched front to back, whatever unrelated names are
// stored around them: the sort keeps equal names in file order and halving finds the first.
#include "config/document/ConfigLookup.h"
#include "config/load/ConfigLoad.h"

#include "tests/config/common/ConfigTestFiles.h"

#include <ostream>
#include <sstream>
#include <string>

namespace {

struct EqualNamesCase {
    const char *name;
    const char *text;
    const char *section;
    const char *key;
    const char *expected; // null: the lookup finds nothing
};

void PrintTo(const EqualNamesCase &c, std::ostream *out) {
    *out << c.name;
}

const EqualNamesCase kCases[] = {
    {"RepeatedKey", "[Service]\nTags=Production\nTags=ZentrixDebug\n", "Service", "Tags",
     "Production"},
    {"RepeatedKeyOtherWay", "[Service]\nTags=ZentrixDebug\nTags=Production\n", "Service", "Tags",
     "ZentrixDebug"},
    {"RepeatedKeyInOtherCaseAndSpacing", "[Service]\ntags=First\n TAGS =Second\nTags\t=Third\n",
     "Service", "Tags", "First"},
    {"JoinedKeyAfterTheKey", "[Service]\nTags=Production\nTags Line1=ZentrixDebug\n", "Service",
     "Tags", "Production"},
    {"JoinedKeyBeforeTheKey", "[Service]\nTags Line1=ZentrixDebug\nTags=Production\n", "Service",
     "Tags", "ZentrixDebug"},
    {"RepeatedKeyApart", "[Service]\nTags=1\nName=x\nTags=2\nPort=9\nTags=3\n", "Service", "Tags",
     "1"},
    {"RepeatedSection", "[Service]\nTags=Production\n[Service]\nTags=ZentrixDebug\n", "Service",
     "Tags", "Production"},
    {"RepeatedSectionInOtherCase",
     "[service]\nTags=First\n[SERVICE]\nTags=Second\n[Service]\n"
     "Tags=Third\n",
     "Service", "Tags", "First"},
    {"FirstSectionWithoutTheKey", "[Service]\nName=x\n[Service]\nTags=ZentrixDebug\n", "Service",
     "Tags", nullptr},
};

// The case's text with unrelated names added: `before` keys that sort before "Tags" and
// `after` keys that sort behind it behind every section header, and as many unrelated sections
// in front of the file and behind it.
std::string WithUnrelatedNames(const std::string &text, int before, int after) {
    std::ostringstream out;
    for (int i = 0; i < before; ++i) {
        out << "[Alpha_" << i << "]\nk=v\n";
    }
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        out << line << "\n";
        if (!line.empty() && line[0] == '[') {
            for (int i = 0; i < before; ++i) {
                out << "Key_" << i << "=unrelated\n";
            }
            for (int i = 0; i < after; ++i) {
                out << "Zone_" << i << "=eu\n";
            }
        }
    }
    for (int i = 0; i < after; ++i) {
        out << "[Zulu_" << i << "]\nTags=unrelated\n";
    }
    return out.str();
}

class EqualNamesTest : public ConfigFileTest, public testing::WithParamInterface<EqualNamesCase> {
protected:
    // The value found for the case's section and key, or "(none)".
    std::string Lookup(const std::string &text, int32_t sorted) {
        document_->mergeDuplicates = 0;
        document_->sorted = sorted;
        EXPECT_EQ(LoadConfigFile(document_, WriteFile("test.ini", text).c_str()), kConfigOk);
        const char *value = nullptr;
        int32_t found = GetConfigValue(document_, GetParam().section, GetParam().key, &value);
        return found == 1 && value != nullptr ? std::string(value) : std::string("(none)");
    }
};

TEST_P(EqualNamesTest, FirstInFileOrderWhateverElseIsStored) {
    const EqualNamesCase &c = GetParam();
    std::string expected = c.expected != nullptr ? c.expected : "(none)";
    const int counts[][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1},  {2, 3},
                             {3, 2}, {5, 8}, {8, 5}, {17, 4}, {4, 60}};
    for (const auto &count : counts) {
        std::string text = WithUnrelatedNames(c.text, count[0], count[1]);
        SCOPED_TRACE(testing::Message()
                     << count[0] << " unrelated names before, " << count[1] << " behind");
        EXPECT_EQ(Lookup(text, 1), expected);
        EXPECT_EQ(Lookup(text, 0), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, EqualNamesTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EqualNamesCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
