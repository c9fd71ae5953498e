// Every row of the README's file-format table, checked through the reader: each code span of
// the result cell is a claim about the example's file. Under Wine the DLL's verdict ("debug
// copy", "not a debug copy") is checked as well, through the DLL loaded by LoadLibraryA.
#include "config/document/ConfigLookup.h"
#include "config/load/ConfigLoad.h"
#include "tests/config/common/ConfigTestFiles.h"
#include "tests/readme/ReadmeTable.h"
#include "tools/qzamqpws/documents/DescribeLoadStatus.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include "qzamqpws.h"
#include "tests/dll/FindExport.h"
#include <windows.h>
#endif

// A row by its place, for test names and messages.
void PrintTo(const ReadmeExample &example, std::ostream *out) {
    *out << "README.md:" << example.line;
}

namespace {

using qz::tool::DescribeLoadStatus;

const std::vector<ReadmeExample> &Examples() {
    static const std::vector<ReadmeExample> examples = ReadReadmeExamples(QZ_README_PATH);
    return examples;
}

std::string Joined(const std::vector<std::string> &names) {
    std::string text;
    for (const std::string &name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

// A name or value of a claim, written with the example cell's tokens (`Caf<E9>`, `a<TAB>b`).
std::string Bytes(const std::string &text) {
    std::string error;
    std::string bytes = ExampleBytes(text, error);
    EXPECT_EQ(error, "") << text;
    return bytes;
}

class ReadmeFormat : public ConfigFileTest, public ::testing::WithParamInterface<ReadmeExample> {
protected:
    // Checks one claim about the loaded document; false when the claim is not one this test
    // knows how to check.
    bool Check(const std::string &claim, ConfigStatus status, const std::string &path);

    // The DLL's answer for the file, or -2 where there is no DLL to ask.
    static int DllVerdict(const std::string &path);
};

int ReadmeFormat::DllVerdict(const std::string &path) {
#ifdef _WIN32
    HMODULE dll = LoadLibraryA("qzamqpws.dll");
    if (dll == nullptr) {
        ADD_FAILURE() << "LoadLibraryA failed with error " << GetLastError();
        return -3;
    }
    auto check = FindExport<QzIsDuplicatedWSForDebugFn>(dll, "IsDuplicatedWSForDebug_QZ_AMQPWS_");
    const int verdict = check != nullptr ? check(path.c_str()) : -3;
    FreeLibrary(dll);
    return verdict;
#else
    static_cast<void>(path);
    return -2;
#endif
}

bool ReadmeFormat::Check(const std::string &claim, ConfigStatus status, const std::string &path) {
    const size_t slash = claim.find('/');
    const size_t equals = claim.find(" = ", slash == std::string::npos ? 0 : slash);
    const std::string absent = " absent";
    if (claim == "debug copy" || claim == "not a debug copy") {
        const int verdict = DllVerdict(path);
        if (verdict != -2) {
            EXPECT_EQ(verdict, claim == "debug copy" ? 1 : 0) << claim;
        }
    } else if (claim.rfind("not loadable: ", 0) == 0) {
        EXPECT_EQ(std::string("not loadable: ") + DescribeLoadStatus(status), claim);
    } else if (claim == "no malformed line") {
        EXPECT_EQ(document_->firstErrorLine, -1) << claim;
    } else if (claim.rfind("malformed line ", 0) == 0) {
        EXPECT_EQ(std::to_string(document_->firstErrorLine), claim.substr(15)) << claim;
    } else if (claim.rfind('[', 0) == 0 && claim.find("] at line ") != std::string::npos) {
        const size_t close = claim.find("] at line ");
        const std::string name = Bytes(claim.substr(1, close - 1));
        const ConfigSection *section = FindSection(document_, name.c_str());
        EXPECT_EQ(section != nullptr ? std::string(section->name) : "(absent)", name) << claim;
        EXPECT_EQ(section != nullptr ? std::to_string(section->lineNumber) : "(absent)",
                  claim.substr(close + 10))
            << claim;
    } else if (claim.rfind("sections ", 0) == 0) {
        EXPECT_EQ(Joined(SectionNames(document_)), Bytes(claim.substr(9))) << claim;
    } else if (slash != std::string::npos && equals != std::string::npos) {
        const std::string section = Bytes(claim.substr(0, slash));
        const std::string key = Bytes(claim.substr(slash + 1, equals - slash - 1));
        const std::string expected = Bytes(claim.substr(equals + 3));
        const char *value = nullptr;
        size_t length = 0;
        EXPECT_EQ(GetDecodedValue(document_, section.c_str(), key.c_str(), &value, &length), 1)
            << claim;
        EXPECT_EQ(value != nullptr ? std::string(value, length) : "(absent)", expected) << claim;
    } else if (slash != std::string::npos && claim.size() > absent.size() &&
               claim.compare(claim.size() - absent.size(), absent.size(), absent) == 0) {
        const std::string section = Bytes(claim.substr(0, slash));
        const std::string key =
            Bytes(claim.substr(slash + 1, claim.size() - absent.size() - slash - 1));
        const char *value = nullptr;
        EXPECT_EQ(GetConfigValue(document_, section.c_str(), key.c_str(), &value), 0) << claim;
    } else {
        return false;
    }
    return true;
}

TEST_P(ReadmeFormat, StatesWhatTheReaderDoes) {
    const ReadmeExample &example = GetParam();
    SCOPED_TRACE("README.md:" + std::to_string(example.line) + ": " + example.rule);
    ASSERT_EQ(example.error, "");
    const std::string path = WriteFile("example.ini", example.bytes);
    const ConfigStatus status = LoadConfigFile(document_, path.c_str());
    bool expectsFailure = false;
    for (const std::string &claim : example.claims) {
        expectsFailure = expectsFailure || claim.rfind("not loadable: ", 0) == 0;
    }
    if (!expectsFailure) {
        EXPECT_EQ(status, kConfigOk) << DescribeLoadStatus(status);
    }
    for (const std::string &claim : example.claims) {
        EXPECT_TRUE(Check(claim, status, path)) << "a claim this test does not know: " << claim;
    }
}

// A README without the table, or with one the test cannot find, must not pass as "no rows".
TEST(ReadmeFormatTable, HasARowForEveryRule) {
    std::string rules;
    for (const ReadmeExample &example : Examples()) {
        rules += example.rule + "\n";
    }
    for (char &c : rules) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const char *topic : {"section", "key", "separat", "comment", "quote", "escape",
                              "multi-line", "repeated section", "repeated key", "byte-order mark",
                              "line end", "limit", "#", "blank line"}) {
        EXPECT_NE(rules.find(topic), std::string::npos) << "no row about " << topic;
    }
}

// The first words of a row's rule in CamelCase ("ASectionStartsAtAHeaderLine"), so that a
// name says what the row is about and stays when rows above it come and go; a row whose words
// an earlier row already has takes its README line too.
std::string RuleWords(const std::string &rule) {
    std::string name;
    int words = 0;
    bool wordStart = true;
    for (char c : rule) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) == 0) {
            wordStart = wordStart || c != '\''; // "key's" is one word
            continue;
        }
        if (wordStart && ++words > 7) {
            break;
        }
        name += static_cast<char>(wordStart ? std::toupper(byte) : byte);
        wordStart = false;
    }
    return name;
}

std::string RowName(const ::testing::TestParamInfo<ReadmeExample> &info) {
    const std::string name = RuleWords(info.param.rule);
    for (size_t i = 0; i < info.index; ++i) {
        if (RuleWords(Examples()[i].rule) == name) {
            return name + "_line" + std::to_string(info.param.line);
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Readme, ReadmeFormat, ::testing::ValuesIn(Examples()), RowName);

} // namespace
