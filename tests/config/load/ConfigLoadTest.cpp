/*
 * Writes small files into a test folder, loads them into the fixture's document and compares the
 * status, the section and entry texts, the line numbers and firstErrorLine with what the bytes
 * should give. Tests of refused input mostly load a good file first, so that the surviving section
 * names show that a failed load left the earlier content in place. Successful loads replace that
 * content. The Windows and POSIX branches each produce their failures with means of their own
 * platform: a file handle without sharing, or pipes and devices.
 */
#include "config/load/ConfigLoad.h"
#include "config/document/ConfigLookup.h"
#include "config/load/FileExists.h"

#include "tests/config/common/ConfigTestFiles.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using ConfigLoadTest = ConfigFileTest;

// The CRLF endings are deliberate: the entry must read back as "Tags=ZentrixDebug", without a
// trailing carriage return.
const std::string kServiceFile = "[Service]\r\nTags=ZentrixDebug\r\n";

TEST_F(ConfigLoadTest, LoadsSectionsAndEntriesWithTheirLineNumbers) {
    ASSERT_EQ(LoadConfigFile(document_, WriteFile("a.ini", kServiceFile).c_str()), kConfigOk);

    // This must be an ASSERT, because the section at position 1 is used right after it; positions
    // and line numbers both count from 1.
    ASSERT_EQ(SectionNames(document_), std::vector<std::string>{"Service"});
    const ConfigSection *section = ConfigFileSectionAt(document_, 1);
    EXPECT_EQ(section->lineNumber, 1);
    ASSERT_EQ(EntryTexts(section), std::vector<std::string>{"Tags=ZentrixDebug"});
    EXPECT_EQ(ConfigSectionEntryAt(section, 1)->lineNumber, 2);
    EXPECT_EQ(document_->firstErrorLine, -1);
}

struct MarkCase {
    const char *name;
    std::string bytes;
    ConfigStatus status;
    int32_t sections;       // after a successful load
    int32_t firstErrorLine; // after a successful load
};

void PrintTo(const MarkCase &c, std::ostream *out) {
    *out << c.name;
}

// The parameter comes in through WithParamInterface because ConfigFileTest is already a googletest
// fixture; TestWithParam would bring in a second Test base.
class ByteOrderMarkTest : public ConfigFileTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(ByteOrderMarkTest, SkipsUtf8AndRefusesUtf16AndUtf32) {
    const MarkCase &c = GetParam();
    // A refused file leaves what was loaded before.
    ASSERT_EQ(LoadConfigFile(document_, WriteFile("old.ini", "[Old]\nk=v\n").c_str()), kConfigOk);

    ASSERT_EQ(LoadConfigFile(document_, WriteFile("mark.ini", c.bytes).c_str()), c.status);

    if (c.status == kConfigOk) {
        EXPECT_EQ(RecordListCount(document_->sections), c.sections);
        EXPECT_EQ(document_->firstErrorLine, c.firstErrorLine);
    } else {
        EXPECT_EQ(SectionNames(document_), std::vector<std::string>{"Old"});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Marks, ByteOrderMarkTest,
    ::testing::Values(
        MarkCase{"Utf8", "\xEF\xBB\xBF" + kServiceFile, kConfigOk, 1, -1},
        MarkCase{"Utf8Alone", "\xEF\xBB\xBF", kConfigOk, 0, -1},
        MarkCase{"Utf8Twice", "\xEF\xBB\xBF\xEF\xBB\xBF" + kServiceFile, kConfigOk, 0, 1},
        MarkCase{"Utf16Le", std::string("\xFF\xFE[\0S\0]\0", 8), kConfigErrEncoding, 0, 0},
        MarkCase{"Utf16Be", std::string("\xFE\xFF\0[\0S\0]", 8), kConfigErrEncoding, 0, 0},
        MarkCase{"Utf16LeAlone", "\xFF\xFE", kConfigErrEncoding, 0, 0},
        MarkCase{"Utf32Le", std::string("\xFF\xFE\0\0[\0\0\0", 8), kConfigErrEncoding, 0, 0},
        MarkCase{"Utf32Be", std::string("\0\0\xFE\xFF\0\0\0[", 8), kConfigErrEncoding, 0, 0},
        MarkCase{"OneByte", "\xFF", kConfigOk, 0, 1},
        MarkCase{"Utf8Cut", "\xEF\xBB", kConfigOk, 0, 1}, MarkCase{"Empty", "", kConfigOk, 0, -1}),
    [](const ::testing::TestParamInfo<MarkCase> &info) { return std::string(info.param.name); });

TEST_F(ConfigLoadTest, Utf8MarkLoadsLikeTheFileWithoutIt) {
    ASSERT_EQ(LoadConfigFile(document_, WriteFile("a.ini", "\xEF\xBB\xBF" + kServiceFile).c_str()),
              kConfigOk);
    const char *value = nullptr;
    ASSERT_EQ(GetConfigValue(document_, "Service", "Tags", &value), 1);
    EXPECT_STREQ(value, "ZentrixDebug");
    EXPECT_EQ(ConfigFileSectionAt(document_, 1)->lineNumber, 1);
}

TEST_F(ConfigLoadTest, PathsThatCannotBeOpenedLeaveTheDocumentUnchanged) {
    std::string good = WriteFile("good.ini", kServiceFile);
    std::filesystem::create_directory(folder_ / "folder.ini");
    struct {
        std::string path;
        ConfigStatus status;
    } cases[] = {
        {PathOf("missing.ini"), kConfigErrNotFound},
        {PathOf("missing") + "/a.ini", kConfigErrNotFound},
        {"", kConfigErrNotFound},
        // A folder exists but is no file to read.
        {PathOf("folder.ini"), kConfigErrAccess},
        // Wildcards would match good.ini in a search; they name no file.
        {PathOf("*.ini"), kConfigErrNotFound},
        {PathOf("good.in?"), kConfigErrNotFound},
    };
    ASSERT_EQ(LoadConfigFile(document_, good.c_str()), kConfigOk);
    for (const auto &c : cases) {
        EXPECT_EQ(LoadConfigFile(document_, c.path.c_str()), c.status) << c.path;
        EXPECT_EQ(SectionNames(document_), std::vector<std::string>{"Service"}) << c.path;
    }
    // Null is tried outside the table because the std::string path there cannot hold it.
    EXPECT_EQ(LoadConfigFile(document_, nullptr), kConfigErrNotFound);
    EXPECT_EQ(RecordListCount(document_->sections), 1);
}

TEST_F(ConfigLoadTest, FileExistsFindsFilesAndFoldersButNoWildcards) {
    std::string file = WriteFile("a.ini", "x");
    EXPECT_EQ(FileExists(file.c_str()), 1);
    // A folder counts as existing here, although loading one gives kConfigErrAccess.
    EXPECT_EQ(FileExists(folder_.string().c_str()), 1);
    EXPECT_EQ(FileExists(PathOf("b.ini").c_str()), 0);
    EXPECT_EQ(FileExists(PathOf("?.ini").c_str()), 0);
    EXPECT_EQ(FileExists(PathOf("*").c_str()), 0);
    EXPECT_EQ(FileExists(""), 0);
    EXPECT_EQ(FileExists(nullptr), 0);
}

#ifdef _WIN32
TEST_F(ConfigLoadTest, FileHeldOpenWithoutSharingGivesAccessError) {
    std::string path = WriteFile("held.ini", kServiceFile);
    // Share mode 0 makes other opens of the file fail until this handle is closed; the load after
    // CloseHandle shows that the handle alone caused the refusal.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    EXPECT_EQ(LoadConfigFile(document_, path.c_str()), kConfigErrAccess);
    EXPECT_EQ(RecordListCount(document_->sections), 0);

    CloseHandle(held);
    EXPECT_EQ(LoadConfigFile(document_, path.c_str()), kConfigOk);
}
#else
TEST_F(ConfigLoadTest, StreamThatCannotSeekGivesSeekErrorAndLeavesTheDocument) {
    ASSERT_EQ(LoadConfigFile(document_, WriteFile("a.ini", kServiceFile).c_str()), kConfigOk);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(write(ends[1], "[New]\n", 6), 6);
    // With the writing end closed, a read would meet the end of the data instead of waiting for
    // more.
    close(ends[1]);
    FILE *stream = fdopen(ends[0], "rb");
    ASSERT_NE(stream, nullptr);

    EXPECT_EQ(LoadConfigStream(document_, stream), kConfigErrSeek);
    EXPECT_EQ(SectionNames(document_), std::vector<std::string>{"Service"});
    // A result of 0 shows that the loader left the stream open: closing it is up to the caller,
    // also after an error.
    EXPECT_EQ(fclose(stream), 0);
}

TEST_F(ConfigLoadTest, PipesAndDevicesAreRefusedWithoutWaitingForData) {
    // Opening a pipe without a writer, or reading a device, would block the caller for good.
    std::string fifo = PathOf("fifo.ini");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string &path : {fifo, std::string("/dev/null"), std::string("/dev/zero")}) {
        EXPECT_EQ(LoadConfigFile(document_, path.c_str()), kConfigErrAccess) << path;
    }
}
#endif

TEST_F(ConfigLoadTest, ReloadReplacesTheDocument) {
    ASSERT_EQ(LoadConfigFile(document_, WriteFile("a.ini", "[A]\nk=1\n\n").c_str()), kConfigOk);
    ASSERT_NE(FindSection(document_, "A"), nullptr);
    // The empty third line counts as the first error; the newline that ends a file starts no
    // further line, as the second load's -1 shows.
    EXPECT_EQ(document_->firstErrorLine, 3);

    ASSERT_EQ(LoadConfigFile(document_, WriteFile("b.ini", "[B]\nk=2\n").c_str()), kConfigOk);
    EXPECT_EQ(SectionNames(document_), std::vector<std::string>{"B"});
    // Section A was looked up before the reload and is now gone, so lastSection must not still
    // refer to it.
    EXPECT_EQ(document_->lastSection, nullptr);
    EXPECT_EQ(document_->firstErrorLine, -1);
}

} // namespace
