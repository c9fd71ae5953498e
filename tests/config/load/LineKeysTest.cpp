#include "config/load/LineKeys.h"
#include "config/index/ConfigIndex.h"
#include "config/load/ConfigLoad.h"

#include "tests/config/common/ConfigTestFiles.h"

#include <cctype>
#include <cstddef>
#include <random>
#include <utility>

namespace {

using Texts = std::vector<std::string>;

struct RunCase {
    // Without the header, which the test puts in front.
    const char *text; // the lines of section [S]
    Texts entries;    // afterwards, in file order
};

// gtest finds this overload by the type's namespace, so it has to stay next to RunCase. The text
// goes through std::string because a plain char pointer would be printed with its address, which
// can differ from run to run.
void PrintTo(const RunCase &c, std::ostream *out) {
    *out << ::testing::PrintToString(std::string(c.text));
}

class MultiLineKeyTest : public ConfigFileTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(MultiLineKeyTest, JoinsRunsOfLineParts) {
    // Sorting would move "Desc Line2" in front of "Other" in the second case and hide where the
    // entries really stood.
    document_->sorted = 0;
    std::string text = std::string("[S]\n") + GetParam().text;
    ASSERT_EQ(LoadConfigFile(document_, WriteFile("a.ini", text).c_str()), kConfigOk);
    EXPECT_EQ(EntryTexts(ConfigFileSectionAt(document_, 1)), GetParam().entries);
}

// A part numbered 1 opens a run and names the result; the parts behind it give just their values,
// whatever their base name. So "A Line1=1" and "B Line2=2" become "A=12", while a part 2 with no
// open run, as behind "Other=x", stays as written.
INSTANTIATE_TEST_SUITE_P(
    Runs, MultiLineKeyTest,
    ::testing::Values(
        RunCase{"Desc Line1=ab\nDesc Line2=cd\nDesc Line3=ef\n", {"Desc=abcdef"}},
        RunCase{"Desc Line1=ab\nOther=x\nDesc Line2=cd\n", {"Desc=ab", "Other=x", "Desc Line2=cd"}},
        RunCase{"X Line1=a\n", {"X=a"}}, RunCase{"X Line2=a\n", {"X Line2=a"}},
        RunCase{"A Line1=1\nB Line2=2\n", {"A=12"}},
        RunCase{"A Line1=1\nB Line1=2\n", {"A=1", "B=2"}},
        // Numbers after the first are not checked for order; a part numbered 1 starts anew.
        RunCase{"A Line1=1\nA Line3=3\nA Line0=0\nB Line1=x\nB Line2=y\n", {"A=130", "B=xy"}},
        RunCase{"a=0\nD Line1=1\nD Line2=2\nb=3\nE Line1=4\nE Line5=5\n",
                {"a=0", "D=12", "b=3", "E=45"}},
        // Whitespace before " Line" stays part of the base name.
        RunCase{"A  Line1=1\nA  Line2=2\n", {"A =12"}},
        RunCase{"x Line=1\nx line1=1\nx Line1a=1\nx Line99999999999=1\n",
                {"x Line=1", "x line1=1", "x Line1a=1", "x Line99999999999=1"}}),
    // Named after its lines, as the printer shows them: letters and digits, the rest '_'.
    [](const ::testing::TestParamInfo<RunCase> &info) {
        // gtest wants unique, non-empty names of letters, digits and underscores, so two cases may
        // not differ in punctuation alone. "X Line1=a" and its line end become "X_Line1_a".
        std::string name = info.param.text;
        for (char &c : name) {
            // isalnum is undefined for negative values, which a plain char can have.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name.substr(0, name.find_last_not_of('_') + 1);
    });

TEST_F(ConfigFileTest, JoinedEntryKeepsTheFirstPartsLineAndQuote) {
    std::string text = "[S]\nz=0\nDesc Line1=\"ab\"\nDesc Line2=cd\n";
    ASSERT_EQ(LoadConfigFile(document_, WriteFile("a.ini", text).c_str()), kConfigOk);
    const ConfigSection *s = ConfigFileSectionAt(document_, 1);
    ASSERT_EQ(EntryTexts(s), (Texts{"Desc=abcd", "z=0"}));
    EXPECT_EQ(ConfigSectionEntryAt(s, 1)->lineNumber, 3);
    EXPECT_EQ(ConfigSectionEntryAt(s, 1)->quoteChar, 34);
}

// With 300 characters the base name would come back cut if it passed through a buffer of 256.
TEST_F(ConfigFileTest, LongBaseNamesAreKeptWhole) {
    std::string base(300, 'n');
    base[0] = 'B';
    std::string text = "[S]\n" + base + " Line1=ab\n" + base + " Line2=cd\n";
    ASSERT_EQ(LoadConfigFile(document_, WriteFile("a.ini", text).c_str()), kConfigOk);
    EXPECT_EQ(EntryTexts(ConfigFileSectionAt(document_, 1)), (Texts{base + "=abcd"}));
}

// A joined key meets the keys as they are when it is joined: "T Line1" has become "T", so the
// joined "T LINE1 " (which folds to what "T Line1" was) stays apart from it, and the next joined
// key equal to it merges into it. Alike in a short section and in one that outgrew its short list.
TEST_F(ConfigFileTest, AJoinedKeyMeetsTheKeysAsTheyAreNow) {
    document_->sorted = 0;
    const std::string lines = "T Line1=a\nT Line2=b\nT LINE1  Line1=c\nt LINE1 Line1=d\nT=e\n";
    for (int fillers : {0, 2 * kConfigIndexShortList}) {
        std::string text = "[S]\n";
        Texts entries;
        for (int i = 0; i < fillers; ++i) {
            text += "k" + std::to_string(i) + "=v\n";
            entries.push_back("k" + std::to_string(i) + "=v");
        }
        entries.insert(entries.end(), {"T=e", "T LINE1 =d"});
        ASSERT_EQ(LoadConfigFile(document_, WriteFile("a.ini", text + lines).c_str()), kConfigOk);
        EXPECT_EQ(EntryTexts(ConfigFileSectionAt(document_, 1)), entries) << fillers;
    }
}

// Runs are joined in every section where a part numbered 1 was stored, the first and the last
// among them, and in none other.
TEST_F(ConfigFileTest, RunsAreJoinedInEachSectionThatHasThem) {
    document_->sorted = 0;
    const std::string text = "[A]\nX Line1=a\nX Line2=b\n[B]\nk Line2=v\n[C]\nY Line1=c\n"
                             "[D]\nZ Line1=d\nZ Line2=e\n";
    ASSERT_EQ(LoadConfigFile(document_, WriteFile("a.ini", text).c_str()), kConfigOk);
    const std::vector<Texts> expected = {{"X=ab"}, {"k Line2=v"}, {"Y=c"}, {"Z=de"}};
    for (int32_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(EntryTexts(ConfigFileSectionAt(document_, i)), expected[i - 1]) << i;
    }
}

// The base length is the index of the space before "Line", 4 for "Desc Line1". A number above
// 2147483647 does not fit int32_t and makes the key an ordinary one. In rows with isLinePart 0 the
// other two figures are fillers and are not compared.
TEST(ParseLineSuffixTest, TellsLinePartsAndTheirNumbers) {
    struct {
        const char *key;
        int32_t isLinePart;
        int32_t number;
        size_t baseLength;
    } cases[] = {
        {"Desc Line1", 1, 1, 4},
        {"Desc Line12", 1, 12, 4},
        {"a Line b Line2", 0, 0, 0}, // only the first " Line" counts
        {" Line7", 1, 7, 0},
        {"x Line0", 1, 0, 1},
        {"x Line2147483647", 1, 2147483647, 1},
        {"x Line2147483648", 0, 0, 0},
        {"x Line99999999999", 0, 0, 0},
        {"x Line", 0, 0, 0},
        {"x line1", 0, 0, 0},
        {"xLine1", 0, 0, 0},
        {"x Line1a", 0, 0, 0},
        {"x Line 1", 0, 0, 0},
        {"x Line-1", 0, 0, 0},
        {"x Line+1", 0, 0, 0},
    };
    for (const auto &c : cases) {
        // Start values that no row expects, so an output left unwritten fails the comparison.
        int32_t isLinePart = -1;
        int32_t number = -1;
        size_t baseLength = 99;
        ParseLineSuffix(c.key, &isLinePart, &number, &baseLength);
        EXPECT_EQ(isLinePart, c.isLinePart) << c.key;
        if (c.isLinePart) {
            EXPECT_EQ(number, c.number) << c.key;
            EXPECT_EQ(baseLength, c.baseLength) << c.key;
        }
    }
    // All three outputs are optional; it is enough that this call returns.
    ParseLineSuffix("Desc Line1", nullptr, nullptr, nullptr);
}

// The joins as a run at a time would make them, one run after the other: find the next part
// numbered 1, take the parts numbered other than 1 behind it, join, go on behind the joined one.
Texts JoinedRunByRun(std::vector<std::pair<std::string, std::string>> entries) {
    // 0 is an ordinary key, 1 a part that opens a run, 2 a part that can continue one.
    auto kind = [](const std::string &key) {
        int32_t isLinePart = 0;
        int32_t number = 0;
        ParseLineSuffix(key.c_str(), &isLinePart, &number, nullptr);
        return isLinePart ? (number == 1 ? 1 : 2) : 0;
    };
    for (size_t first = 0; first < entries.size(); ++first) {
        if (kind(entries[first].first) != 1) {
            continue;
        }
        size_t last = first;
        // The run ends at an ordinary key, at another part numbered 1 or at the end of the list.
        while (last + 1 < entries.size() && kind(entries[last + 1].first) == 2) {
            entries[first].second += entries[++last].second;
        }
        // The cut is at the first " Line", as in ParseLineSuffix: "C  Line1" becomes "C " with one
        // space kept.
        entries[first].first.resize(entries[first].first.find(" Line"));
        // Drops the parts just joined, first + 1 up to and including last. With a run of one part,
        // last equals first and the range is empty.
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                      entries.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    }
    Texts texts;
    for (const auto &entry : entries) {
        texts.push_back(entry.first + "=" + entry.second);
    }
    return texts;
}

// Joining every run of a section in one pass gives what joining them one by one gives.
TEST_F(ConfigFileTest, OnePassJoinsAsRunByRunOnRandomFiles) {
    // Ten keys repeat over 2000 lines, so merging would fold them together, and the model neither
    // merges nor sorts.
    document_->mergeDuplicates = 0;
    document_->sorted = 0;
    const char *const keys[] = {"A Line1", "A Line2", "A Line3", "B Line1",  "B Line7",
                                "x",       "A Line0", "y Line",  "C  Line1", "C Line2"};
    std::mt19937 random(1225); // NOLINT(cert-msc32-c,cert-msc51-cpp): the same files each run
    for (int file = 0; file < 20; ++file) {
        std::vector<std::pair<std::string, std::string>> entries;
        std::string text = "[S]\n";
        for (int line = 0; line < 2000; ++line) {
            // The remainder is used instead of a standard distribution, whose results may differ
            // between libraries; the generator's own numbers are fixed by the standard.
            std::string key = keys[random() % (sizeof keys / sizeof keys[0])];
            // The line's index as value, so a part that is lost or joined out of turn changes the
            // text.
            std::string value = std::to_string(line);
            entries.emplace_back(key, value);
            text += key;
            text += "=" + value + "\n";
        }
        ASSERT_EQ(LoadConfigFile(document_, WriteFile("random.ini", text).c_str()), kConfigOk);
        ASSERT_EQ(EntryTexts(ConfigFileSectionAt(document_, 1)), JoinedRunByRun(entries)) << file;
    }
}

TEST(MergeLineKeysTest, RefusesANullDocument) {
    EXPECT_EQ(MergeLineKeys(nullptr, nullptr, 1, 1), kConfigErrNoMemory);
}

} // namespace
