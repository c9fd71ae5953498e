// Only files on disk are read, and only what they held when they were opened: a device, a
// volume or a pipe could block the caller or feed it without end, and so could a file that
// grows while it is read or one that reports no size.
#include "config/document/ConfigLookup.h"
#include "config/load/ConfigLoad.h"
#include "config/text/LineReader.h"

#include "tests/config/common/ConfigTestFiles.h"
#include "tests/config/common/GrowingFile.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using FileOpenRules = ConfigFileTest;

const std::string kProductionFile = "[Service]\nTags=Production\n";

// The host side of a Linux path: under Wine, drive Z: is the root.
std::string HostPath(const std::string &path) {
#ifdef _WIN32
    std::string windows = "Z:" + path;
    for (char &c : windows) {
        c = c == '/' ? '\\' : c;
    }
    return windows;
#else
    return path;
#endif
}

// A block device that this process can open, or "" when there is none.
std::string OpenableBlockDevice() {
    const char *names[] = {"loop0", "loop1", "vda", "sda", "nvme0n1", "zram0", "xvda", "mmcblk0"};
    for (const char *name : names) {
        const std::string path = std::string("/dev/") + name;
#ifdef _WIN32
        HANDLE device =
            CreateFileA(HostPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, OPEN_EXISTING, 0, nullptr);
        if (device != INVALID_HANDLE_VALUE) {
            CloseHandle(device);
            return HostPath(path);
        }
#else
        struct stat status;
        int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd >= 0) {
            const bool block = fstat(fd, &status) == 0 && S_ISBLK(status.st_mode);
            close(fd);
            if (block) {
                return path;
            }
        }
#endif
    }
    return "";
}

// A stream without end: every read fills what is asked with "x\n" pairs.
ConfigStatus ReadEndlessLines(FILE *, uint32_t wanted, uint32_t *got, void *buffer) {
    auto *bytes = static_cast<char *>(buffer);
    for (uint32_t i = 0; i < wanted; ++i) {
        bytes[i] = i % 2 == 0 ? 'x' : '\n';
    }
    *got = wanted;
    return kConfigOk;
}

TEST(LineReaderLimit, StopsAtTheLimitAsAtTheStreamsEnd) {
    // Odd, and more than a chunk: the last line is cut and ends with the limit.
    for (uint64_t limit : {uint64_t{0}, uint64_t{1}, uint64_t{kLineReaderChunkSize} * 3 + 1}) {
        SCOPED_TRACE(testing::Message() << "limit " << limit);
        LineReader *reader = LineReaderCreate(nullptr);
        ASSERT_NE(reader, nullptr);
        reader->read = ReadEndlessLines;
        reader->unreadLimit = limit;
        char line[8];
        int32_t endOfStream = 0;
        int32_t lineComplete = 0;
        int64_t lines = 0;
        while (LineReaderReadLine(reader, line, 4, &endOfStream, &lineComplete) == kConfigOk &&
               endOfStream == 0) {
            EXPECT_STREQ(line, "x");
            ++lines;
        }
        EXPECT_EQ(endOfStream, 1) << limit;
        EXPECT_EQ(lines, static_cast<int64_t>((limit + 1) / 2)) << limit;
        EXPECT_EQ(reader->totalRead, limit);
        LineReaderDestroy(reader);
    }
}

TEST_F(FileOpenRules, BlockDeviceIsRefused) {
    const std::string device = OpenableBlockDevice();
    if (device.empty()) {
        GTEST_SKIP() << "no block device under /dev that this process can open";
    }
    EXPECT_EQ(LoadConfigFile(document_, device.c_str()), kConfigErrAccess) << device;
}

TEST_F(FileOpenRules, FileThatReportsNoSizeIsReadAsEmpty) {
    // pagemap describes the whole address space: read to its end it takes hours.
    for (const char *path : {"/proc/self/pagemap", "/proc/self/status"}) {
        ASSERT_EQ(LoadConfigFile(document_, WriteFile("old.ini", kProductionFile).c_str()),
                  kConfigOk);
        EXPECT_EQ(LoadConfigFile(document_, HostPath(path).c_str()), kConfigOk) << path;
        EXPECT_EQ(RecordListCount(document_->sections), 0) << path;
    }
}

TEST_F(FileOpenRules, GrowingFileIsReadUpToItsSizeWhenOpened) {
    GrowingFile file(PathOf("growing.ini"), kProductionFile);
    ASSERT_TRUE(file.Written());
    file.Start();
    const auto start = std::chrono::steady_clock::now();
    const ConfigStatus status = LoadConfigFile(document_, file.Path().c_str());
    const auto took = std::chrono::steady_clock::now() - start;
    const size_t appended = file.Stop();
    const ConfigSection *filler =
        RecordListCount(document_->sections) > 1 ? ConfigFileSectionAt(document_, 1) : nullptr;
    const ConfigEntry *lastFiller = filler != nullptr && RecordListCount(filler->entries) > 0
                                        ? ConfigSectionEntryAt(filler, 1)
                                        : nullptr;
    std::printf(
        "load took %lld ms, read to line %d, while %zu bytes were appended\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()),
        lastFiller ? lastFiller->lineNumber : 0, appended);

    // A writer that could not open the file leaves a file that never grew: nothing shown.
    EXPECT_GT(appended, 0u);
    ASSERT_EQ(status, kConfigOk);
    const char *tags = nullptr;
    ASSERT_EQ(ReadServiceTags(document_, &tags), 1);
    EXPECT_STREQ(tags, "Production");
}

#ifdef _WIN32
struct PathForm {
    const char *name;
    std::string path;
    ConfigStatus expected;
};

// A file named through the object or the device namespace loads; a volume, a device or a pipe
// named there does not, and neither does a device-namespace path with a dot segment, which
// Win32 resolves before the open and which could thus climb above the drive.
std::vector<PathForm> PathForms(const std::string &file, const std::string &missing) {
    std::string slashed = file;
    for (char &c : slashed) {
        c = c == '\\' ? '/' : c;
    }
    std::string lowerDrive = file;
    lowerDrive[0] = static_cast<char>(lowerDrive[0] | 0x20);
    const std::string inside = file.substr(2); // what follows "C:"
    return {
        {"device namespace, drive", "\\\\.\\C:", kConfigErrAccess},
        {"device namespace, drive Z", "\\\\.\\Z:", kConfigErrAccess},
        {"device namespace with slashes, drive", "//./C:", kConfigErrAccess},
        {"device namespace, root folder of a drive", "\\\\.\\C:\\", kConfigErrAccess},
        {"device namespace, disk", "\\\\.\\PhysicalDrive0", kConfigErrAccess},
        {"device namespace, NUL", "\\\\.\\NUL", kConfigErrAccess},
        {"device namespace, pipe", "\\\\.\\pipe\\qzconfig", kConfigErrAccess},
        {"device namespace, serial port", "\\\\.\\COM1", kConfigErrAccess},
        {"device namespace, console input", "\\\\.\\CONIN$", kConfigErrAccess},
        {"device namespace, drive letter without a colon", "\\\\.\\C\\x.ini", kConfigErrAccess},
        {"device namespace, dot segment above the drive", "\\\\.\\C:\\..\\pipe\\qzconfig",
         kConfigErrAccess},
        {"device namespace, dot segment that stays on the drive",
         "\\\\.\\" + file.substr(0, 2) + "\\..\\" + file, kConfigErrAccess},
        {"device namespace, dot segment of dots and spaces",
         "\\\\.\\" + file.substr(0, 2) + "\\. ." + inside, kConfigErrAccess},
        {"device namespace, file", "\\\\.\\" + file, kConfigOk},
        {"device namespace with slashes, file", "//./" + slashed, kConfigOk},
        {"device namespace, file on a lower-case drive", "\\\\.\\" + lowerDrive, kConfigOk},
        {"device namespace, missing file", "\\\\.\\" + missing, kConfigErrNotFound},
        {"object namespace, drive", "\\\\?\\C:", kConfigErrAccess},
        {"object namespace, root folder of a drive", "\\\\?\\Z:\\", kConfigErrAccess},
        {"object namespace, disk", "\\\\?\\PhysicalDrive0", kConfigErrAccess},
        {"object namespace, null device", "\\\\?\\GLOBALROOT\\Device\\Null", kConfigErrAccess},
        {"object namespace, partition", "\\\\?\\globalroot\\Device\\Harddisk0\\Partition0",
         kConfigErrAccess},
        {"object namespace, volume", "\\\\?\\Volume{00000000-0000-0000-0000-000000000000}",
         kConfigErrAccess},
        {"object namespace, drive through NT prefix", "\\??\\C:", kConfigErrAccess},
        {"object namespace, file", "\\\\?\\" + file, kConfigOk},
        {"object namespace with slashes, file", "//?/" + file, kConfigOk},
        {"current folder of drive C", "C:", kConfigErrAccess},
        {"current folder of drive z", "z:", kConfigErrAccess},
    };
}

TEST_F(FileOpenRules, OnlyPathFormsThatNameAFileLoad) {
    const std::string file = WriteFile("a.ini", kProductionFile);
    ASSERT_TRUE(file.size() > 3 && file[1] == ':' && file[2] == '\\') << file;
    for (const PathForm &form : PathForms(file, PathOf("missing.ini"))) {
        SCOPED_TRACE(std::string(form.name) + ": " + form.path);
        // A failed load keeps what the document held: each form gets a document of its own.
        ConfigFile *document = CreateConfigFile();
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(LoadConfigFile(document, form.path.c_str()), form.expected);
        EXPECT_EQ(RecordListCount(document->sections), form.expected == kConfigOk ? 1 : 0);
        DestroyConfigFile(document);
    }
}
#else
TEST_F(FileOpenRules, FifoSwappedInForTheFileNeverBlocks) {
    // The path flips between a file and a pipe without a writer while it is loaded again and
    // again: whatever the open finds, the load returns.
    const std::string target = PathOf("flip.ini");
    const std::string file = WriteFile("file.ini", kProductionFile);
    const std::string fifo = PathOf("fifo.ini");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(link(file.c_str(), target.c_str()), 0);
    std::atomic<bool> done{false};
    std::thread flipper([&] {
        const std::string spare = PathOf("spare.ini");
        for (unsigned turn = 0; !done; ++turn) {
            (void)link((turn % 2 ? file : fifo).c_str(), spare.c_str());
            (void)rename(spare.c_str(), target.c_str());
        }
    });
    std::vector<ConfigStatus> seen;
    for (int load = 0; load < 2000; ++load) {
        ConfigStatus status = LoadConfigFile(document_, target.c_str());
        if (status != kConfigOk && status != kConfigErrAccess) {
            seen.push_back(status);
        }
    }
    done = true;
    // Should a load have blocked, a writer on the pipe would release it; this one never waits.
    flipper.join();
    EXPECT_EQ(seen, std::vector<ConfigStatus>{});
}
#endif

} // namespace
