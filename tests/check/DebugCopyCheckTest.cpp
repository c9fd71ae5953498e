// The debug-copy check as the runtime calls it: the DLL loaded with LoadLibraryA, the export
// taken with GetProcAddress, real files in a folder of the test's own.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "entry/IsDebugCopy.h"
#include "tests/check/TempFolder.h"
#include "tests/dll/CheckExport.h"

namespace {

// The export is loaded once for each suite that runs, not once for each test, because check_ is
// static; the parameterised suite below inherits this and loads it again for itself. folder_ is an
// ordinary member, so each test gets a fresh folder and may reuse a file name.
class DebugCopyCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite() { check_.Load(); }
    static void TearDownTestSuite() { check_.Free(); }

    // The export's answer; the internal function that it wraps must agree.
    static int Check(const char *path) {
        // The path is handed on unchanged, null included, to both the export and the internal
        // function. EXPECT_EQ serves here because a fatal ASSERT cannot be used in a function that
        // returns a value; the test goes on with the export's answer.
        int result = check_(path);
        EXPECT_EQ(qz::entry::IsDebugCopy(path), result) << (path ? path : "(null)");
        return result;
    }

    TempFolder folder_;

    static inline CheckExport check_;
};

// A row's name also becomes its test name, so two names must still differ once spaces and
// punctuation are dropped.
struct FileCase {
    const char *name; // what the file shows, in words
    std::string bytes;
    int expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of FileCase.
void PrintTo(const FileCase &c, std::ostream *out) {
    *out << c.name << ": " << ::testing::PrintToString(c.bytes);
}

// "section and key in other case, spaced" is named SectionAndKeyInOtherCaseSpaced.
std::string FileCaseName(const ::testing::TestParamInfo<FileCase> &info) {
    // GoogleTest accepts only letters, digits and underscores in a parameter's name, and no
    // duplicates. Anything not alphanumeric is dropped and capitalises what follows, while other
    // letters keep their case: "UTF-16 little endian" gives UTF16LittleEndian.
    std::string name;
    bool wordStart = true;
    for (const char *p = info.param.name; *p != '\0'; ++p) {
        // std::isalnum and std::toupper are undefined for negative values, which a plain char can
        // hold.
        unsigned char c = static_cast<unsigned char>(*p);
        if (!std::isalnum(c)) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
        wordStart = false;
    }
    return name;
}

const FileCase kFileCases[] = {
    {"tag", "[Service]\r\nName=Orders\r\nTags=ZentrixDebug\r\n", 1},
    {"lower case", "[Service]\nTags=zentrixdebug\n", 1},
    {"upper case", "[Service]\nTags=ZENTRIXDEBUG\n", 1},
    {"section and key in other case, spaced", "[ service ]\nTAGS = ZentrixDebug\n", 1},
    {"double quotes are stripped", "[Service]\nTags=\"ZentrixDebug\"\n", 1},
    {"hex escapes decode to the tag", "[Service]\nTags=\\x5aentrix\\x44ebug\n", 1},
    {"a tab escape makes it differ", "[Service]\nTags=Zen\\trix\\Debug\n", 0},
    {"escaped letters decode to the tag", "[Service]\nTags=\\Zentrix\\Debu\\g\n", 1},
    // A decoded NUL is a byte of the value: the tag holds none.
    {"a NUL and more after the tag", "[Service]\nTags=ZentrixDebug\\x00junk\n", 0},
    {"a NUL after the tag", "[Service]\nTags=ZentrixDebug\\x00\n", 0},
    {"a NUL inside the tag", "[Service]\nTags=Zentrix\\x00Debug\n", 0},
    {"a NUL before the tag", "[Service]\nTags=\\x00ZentrixDebug\n", 0},
    {"a NUL alone", "[Service]\nTags=\\x00\n", 0},
    {"a NUL in a joined part", "[Service]\nTags Line1=ZentrixDebug\nTags Line2=\\x00\n", 0},
    {"UTF-8 byte-order mark", "\xEF\xBB\xBF[Service]\nTags=ZentrixDebug\n", 1},
    {"joined line parts", "[Service]\nTags Line1=Zentrix\nTags Line2=Debug\n", 1},
    {"last of repeated keys wins", "[Service]\nTags=ZentrixDebug\nTags=Production\n", 0},
    {"production", "[Service]\nName=Orders\nTags=Production\n", 0},
    {"tag with a suffix", "[Service]\nTags=ZentrixDebug2\n", 0},
    {"tag with a space", "[Service]\nTags=Zentrix Debug\n", 0},
    {"tag among others", "[Service]\nTags=ZentrixDebug,Production\n", 0},
    {"single quotes stay", "[Service]\nTags='ZentrixDebug'\n", 0},
    {"bytes above 0x7F", "[Service]\nTags=Zentrix\xE9\x44\x65\x62ug\n", 0},
    // A soft hyphen in the tests' code page 1252: a character the comparison passes over.
    {"a soft hyphen inside the tag", "[Service]\nTags=Zentrix\xAD\x44\x65\x62ug\n", 0},
    {"tag in another section", "[Amqp]\nTags=Production\n[Service]\nName=Orders\n", 1},
    {"service without tags", "[Service]\nName=Orders\n", 1},
    {"no service section", "[Amqp]\nHost=localhost\n", 1},
    {"empty tags value is not stored", "[Service]\nTags=\n", 1},
    {"key before any section is dropped", "Tags=Production\n[Service]\nName=Orders\n", 1},
    {"empty file", "", 1},
    {"UTF-16 little endian", std::string("\xFF\xFE[\0S\0]\0", 8), 1},
    {"UTF-16 big endian", std::string("\xFE\xFF\0[\0S\0]", 8), 1},
    {"UTF-32 big endian", std::string("\0\0\xFE\xFF", 4), 1},
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base.
class DebugCopyFileCheck : public DebugCopyCheck, public ::testing::WithParamInterface<FileCase> {};

TEST_P(DebugCopyFileCheck, Answers) {
    const FileCase &c = GetParam();
    std::string path = folder_.Write("case.ini", c.bytes);
    EXPECT_EQ(Check(path.c_str()), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(EachKindOfFile, DebugCopyFileCheck, ::testing::ValuesIn(kFileCases),
                         FileCaseName);

TEST_F(DebugCopyCheck, AWholeUtf16FileIsRefused) {
    // "[Service]\r\nTags=Production\r\n" in UTF-16LE with its mark: a differing tag, but the
    // file cannot be loaded at all.
    std::string bytes = "\xFF\xFE";
    // Every character here is ASCII, so a zero byte after it makes one little-endian UTF-16 unit:
    // 'T' becomes 54 00. The 28 characters and the mark make 58 bytes.
    for (char c : std::string("[Service]\r\nTags=Production\r\n")) {
        bytes += c;
        bytes += '\0';
    }
    std::string path = folder_.Write("utf16.ini", bytes);
    EXPECT_EQ(Check(path.c_str()), 1);
}

// The two missing paths fail differently in Windows: in the first only the file is absent, in the
// second the folder above it as well.
TEST_F(DebugCopyCheck, PathsThatCannotBeLoadedCountAsDebugCopies) {
    EXPECT_EQ(Check(nullptr), 1);
    EXPECT_EQ(Check(""), 1);
    EXPECT_EQ(Check(folder_.PathOf("missing.ini").c_str()), 1);
    EXPECT_EQ(Check(folder_.PathOf("missing\\folder\\service.ini").c_str()), 1);
    // A folder exists but cannot be read as a file.
    EXPECT_EQ(Check(folder_.Path().c_str()), 1);
}

// The 0 before the file is held shows that it can be read and holds another tag, so the 1 can come
// only from the failed open. The last check shows that the failure is not remembered.
TEST_F(DebugCopyCheck, AFileHeldOpenWithoutSharingCountsAsADebugCopy) {
    std::string path = folder_.Write("held.ini", "[Service]\nTags=Production\n");
    ASSERT_EQ(Check(path.c_str()), 0);
    // Share mode 0 makes every other open of the file fail until this handle is closed.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Not fatal, so that the handle is closed even when this fails; an open handle would also keep
    // the folder from being removed.
    EXPECT_EQ(Check(path.c_str()), 1);
    CloseHandle(held);
    EXPECT_EQ(Check(path.c_str()), 0);
}

TEST_F(DebugCopyCheck, LongValuesAndLinesAreCompared) {
    // A value far past the reader's first line buffers and the value buffer.
    std::string longTag(5000, 'x');
    std::string path = folder_.Write("long.ini", "[Service]\nTags=" + longTag + "\n");
    EXPECT_EQ(Check(path.c_str()), 0);
    // Here the long value belongs to another key, and the tag stands on the line after it.
    std::string padded = "[Service]\nDescription=" + longTag + "\nTags=ZentrixDebug\n";
    path = folder_.Write("padded.ini", padded);
    EXPECT_EQ(Check(path.c_str()), 1);
}

} // namespace
