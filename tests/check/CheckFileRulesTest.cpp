// The check through the DLL on files that change or lie about themselves while they are read.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "qzamqpws.h"
#include "tests/check/TempFolder.h"
#include "tests/config/common/GrowingFile.h"
#include "tests/dll/FindExport.h"

namespace {

class CheckFileRules : public ::testing::Test {
protected:
    void SetUp() override {
        dll_ = LoadLibraryA("qzamqpws.dll");
        ASSERT_NE(dll_, nullptr) << "LoadLibraryA failed with error " << GetLastError();
        check_ = FindExport<QzIsDuplicatedWSForDebugFn>(dll_, "IsDuplicatedWSForDebug_QZ_AMQPWS_");
        ASSERT_NE(check_, nullptr);
    }
    void TearDown() override {
        if (dll_ != nullptr) {
            FreeLibrary(dll_);
        }
    }

    HMODULE dll_ = nullptr;
    QzIsDuplicatedWSForDebugFn check_ = nullptr;
    TempFolder folder_;
};

TEST_F(CheckFileRules, GrowingFileIsAnsweredByWhatItHeldWhenOpened) {
    GrowingFile file(folder_.PathOf("growing.ini"), "[Service]\r\nTags=Production\r\n");
    ASSERT_TRUE(file.Written());
    file.Start();
    const auto start = std::chrono::steady_clock::now();
    const int answer = check_(file.Path().c_str());
    const auto took = std::chrono::steady_clock::now() - start;
    const size_t appended = file.Stop();
    std::printf(
        "check took %lld ms while %zu bytes were appended\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()),
        appended);
    // A writer that could not open the file leaves a file that never grew: nothing shown.
    EXPECT_GT(appended, 0u);
    EXPECT_EQ(answer, 0);
    DeleteFileA(file.Path().c_str());
}

TEST_F(CheckFileRules, OnlyPathFormsThatNameAFileAreRead) {
    // A production file: 0 only when it is read.
    const std::string file = folder_.Write("normal.ini", "[Service]\r\nTags=Production\r\n");
    ASSERT_TRUE(file.size() > 3 && file[1] == ':' && file[2] == '\\') << file;
    std::string slashed = file;
    for (char &c : slashed) {
        c = c == '\\' ? '/' : c;
    }
    const struct {
        const char *name;
        std::string path;
        int answer;
    } forms[] = {
        {"plain", file, 0},
        {"device namespace", "\\\\.\\" + file, 0},
        {"device namespace with slashes", "//./" + slashed, 0},
        {"object namespace", "\\\\?\\" + file, 0},
        {"device namespace, dot segment", "\\\\.\\" + file.substr(0, 2) + "\\..\\" + file, 1},
        {"device namespace, drive", "\\\\.\\" + file.substr(0, 2), 1},
        {"device namespace, disk", "\\\\.\\PhysicalDrive0", 1},
        {"device namespace, pipe", "\\\\.\\pipe\\qzcheck", 1},
        {"device namespace, serial port", "\\\\.\\COM1", 1},
        {"device namespace, console input", "\\\\.\\CONIN$", 1},
    };
    for (const auto &form : forms) {
        EXPECT_EQ(check_(form.path.c_str()), form.answer) << form.name << ": " << form.path;
    }
}

TEST_F(CheckFileRules, FileThatReportsNoSizeIsAnEmptyDocument) {
    // Read to its end, pagemap (the whole address space) takes hours; empty, it has no "Tags".
    EXPECT_EQ(check_("Z:\\proc\\self\\pagemap"), 1);
}

} // namespace
