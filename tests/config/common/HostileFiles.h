#pragma once

#include "config/base/ConfigStatus.h"
#include "config/document/ConfigFile.h"
#include "config/document/ConfigLookup.h"

#include "tests/common/HostileShapes.h"
#include "tests/config/common/ConfigTestFiles.h"
#include "tests/config/common/ReferenceLines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Sections in one file and keys in one section for the big rows. Repeated names are found
// through an index and the blocks under the lists keep a reserve, so the load is linear: 100,000
// records take a few seconds under AddressSanitizer and under Wine; the benchmarks measure the
// big sizes.
constexpr int32_t kHostileRecordCount = 100000;

enum class HostilePathKind {
    kFile,   // the bytes written to `fileName` inside the test's folder
    kFolder, // the test's folder itself
    kDevice, // `fileName` as it stands, a device name such as "NUL"
};

struct HostileFile {
    const char *name;
    HostilePathKind kind;
    std::string fileName;
    std::function<std::string()> bytes; // the file's content (kFile only)
    std::set<ConfigStatus> statuses;    // what the load may give
    // Heap the load may hold at its peak, per byte of the file and per line of it (plus 64 KiB).
    size_t heapPerByte;
    size_t heapPerLine;
    // Further checks of a document that loaded with kConfigOk, given the file's bytes.
    std::function<void(ConfigFile *, const std::string &)> check;
    int32_t debugCopy; // what IsDuplicatedWSForDebug_QZ_AMQPWS_ gives for the file
};

// A row shows as its name, in failures as in the case's name, never as its bytes.
inline void PrintTo(const HostileFile &file, std::ostream *out) {
    *out << file.name;
}

inline std::string HostileFileName(const ::testing::TestParamInfo<HostileFile> &info) {
    return info.param.name;
}

// The path of the row's file; creates the file (and the folders on its way) for kFile.
inline std::string HostilePath(const HostileFile &file, const std::filesystem::path &folder,
                               const std::string &bytes) {
    if (file.kind == HostilePathKind::kDevice) {
        return file.fileName;
    }
    std::string path = folder.string();
    if (file.kind == HostilePathKind::kFolder) {
        return path;
    }
    // Through the narrow runtime calls, so that the name's bytes mean what they mean to fopen.
    size_t slash = 0;
    while ((slash = file.fileName.find('/', slash)) != std::string::npos) {
        std::filesystem::create_directory(folder / file.fileName.substr(0, slash));
        ++slash;
    }
    path += "/" + file.fileName;
    FILE *out = fopen(path.c_str(), "wb");
    if (!out) {
        return std::string();
    }
    bool written = fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return (fclose(out) == 0 && written) ? path : std::string();
}

namespace hostile {

inline std::string Repeat(const std::string &piece, size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

inline void ExpectEmpty(ConfigFile *document, int32_t firstErrorLine) {
    EXPECT_EQ(RecordListCount(document->sections), 0);
    EXPECT_EQ(document->firstErrorLine, firstErrorLine);
}

// Each key line stands on the line that the file's own line ends say.
inline void ExpectKeysOnTheirLines(ConfigFile *document, const std::string &bytes) {
    std::vector<std::string> lines = ReferenceLines(bytes);
    ConfigSection *section = FindSection(document, "S");
    ASSERT_NE(section, nullptr);
    size_t keys = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty() || lines[i][0] != 'k') {
            continue;
        }
        ++keys;
        std::string key = lines[i].substr(0, lines[i].find('='));
        ConfigEntry *entry = FindEntry(section, 0, key.c_str());
        ASSERT_NE(entry, nullptr) << key;
        EXPECT_EQ(entry->lineNumber, static_cast<int32_t>(i + 1)) << key;
    }
    EXPECT_EQ(keys, 40u);
    EXPECT_EQ(RecordListCount(section->entries), 40);
}

// Bytes from 128 up are neither whitespace nor letters: 128 distinct sections, found exactly.
inline void ExpectHighBytesKept(ConfigFile *document, const std::string &) {
    EXPECT_EQ(RecordListCount(document->sections), 128);
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        std::string b(1, static_cast<char>(byte));
        const char *value = nullptr;
        std::string section = b;
        section.append("name").append(b);
        ASSERT_EQ(GetConfigValue(document, section.c_str(), (b + "key").c_str(), &value), 1);
        std::string expected = b;
        expected.append("value").append(b);
        EXPECT_EQ(std::string(value), expected);
    }
}

inline void ExpectSections(ConfigFile *document, int32_t count) {
    EXPECT_EQ(RecordListCount(document->sections), count);
    EXPECT_NE(FindSection(document, "section0"), nullptr);
    EXPECT_NE(FindSection(document, ("SECTION" + std::to_string(count - 1)).c_str()), nullptr);
}

inline void ExpectKeys(ConfigFile *document, int32_t count) {
    ASSERT_EQ(RecordListCount(document->sections), 1);
    EXPECT_EQ(RecordListCount(ConfigFileSectionAt(document, 1)->entries), count);
    const char *value = nullptr;
    std::string last = std::to_string(count - 1);
    ASSERT_EQ(GetConfigValue(document, "S", ("key" + last).c_str(), &value), 1);
    EXPECT_EQ(std::string(value), "value" + last);
}

// A path of more than 300 characters in folders of 50.
inline std::string LongFileName() {
    std::string name;
    for (int i = 0; i < 6; ++i) {
        name += std::string(49, static_cast<char>('a' + i)) + "/";
    }
    return name + "long.ini";
}

} // namespace hostile

inline std::vector<HostileFile> HostileFiles() {
    using namespace hostile;
    const size_t k64MiB = size_t{64} << 20;
    const size_t k1MiB = size_t{1} << 20;
#ifdef _WIN32
    // A 32-bit process may not find 600 MB in one piece for the doubling line buffers.
    const std::set<ConfigStatus> bigLine = {kConfigOk, kConfigErrNoMemory};
    // Devices are refused before any read: a read of a console or a serial port can wait for good.
    const std::set<ConfigStatus> nulDevice = {kConfigErrAccess};
    const std::set<ConfigStatus> conDevice = {kConfigErrAccess};
    const char *const serialDevice = "COM1";
#else
    const std::set<ConfigStatus> bigLine = {kConfigOk};
    const std::set<ConfigStatus> nulDevice = {kConfigErrNotFound};
    const std::set<ConfigStatus> conDevice = {kConfigErrNotFound};
    const char *const serialDevice = "/dev/null"; // a character device: refused like a serial port
#endif
    auto file = [](const char *name, std::function<std::string()> bytes,
                   std::set<ConfigStatus> statuses, size_t perByte, size_t perLine,
                   std::function<void(ConfigFile *, const std::string &)> check) {
        return HostileFile{name,
                           HostilePathKind::kFile,
                           std::string(name) + ".ini",
                           std::move(bytes),
                           std::move(statuses),
                           perByte,
                           perLine,
                           std::move(check),
                           1};
    };
    std::vector<HostileFile> files = {
        file(
            "BinaryNoise",
            [=] { return ShapeText([=](ShapeSink &out) { shapes::Noise(out, k1MiB); }); },
            {kConfigOk}, 8, 0, nullptr),
        file(
            "NulBytesEverywhere", [=] { return std::string(k1MiB, '\0'); }, {kConfigOk}, 0, 0,
            [](ConfigFile *document, const std::string &) { ExpectEmpty(document, 1); }),
        file(
            "NulBetweenLines",
            [] {
                return ShapeText(
                    [](ShapeSink &out) { shapes::NulBetweenLines(out, kHostileRecordCount); });
            },
            {kConfigOk}, 0, 200,
            [](ConfigFile *document, const std::string &) {
                ExpectKeys(document, kHostileRecordCount);
            }),
        file(
            "SingleLine64MiB",
            [=] { return ShapeText([=](ShapeSink &out) { shapes::LongLine(out, k64MiB); }); },
            bigLine, 10, 0,
            [=](ConfigFile *document, const std::string &) {
                const char *value = nullptr;
                ASSERT_EQ(GetConfigValue(document, "S", "k", &value), 1);
                EXPECT_EQ(strlen(value), k64MiB);
            }),
        file(
            "OnlyLineFeeds", [=] { return std::string(k1MiB, '\n'); }, {kConfigOk}, 0, 0,
            [](ConfigFile *document, const std::string &) { ExpectEmpty(document, 1); }),
        file(
            "OnlyCrLf", [=] { return Repeat("\r\n", k1MiB / 2); }, {kConfigOk}, 0, 0,
            [](ConfigFile *document, const std::string &) { ExpectEmpty(document, 1); }),
        file(
            "ManySections",
            [] {
                return ShapeText(
                    [](ShapeSink &out) { shapes::ManySections(out, kHostileRecordCount); });
            },
            {kConfigOk}, 0, 200,
            [](ConfigFile *document, const std::string &) {
                ExpectSections(document, kHostileRecordCount);
            }),
        file(
            "ManyKeysInOneSection",
            [] {
                return ShapeText(
                    [](ShapeSink &out) { shapes::ManyKeys(out, kHostileRecordCount); });
            },
            {kConfigOk}, 0, 200,
            [](ConfigFile *document, const std::string &) {
                ExpectKeys(document, kHostileRecordCount);
            }),
        file(
            "LineEndMixes", [] { return ShapeText(shapes::LineEndMixes); }, {kConfigOk}, 0, 0,
            ExpectKeysOnTheirLines),
        file(
            "ByteOrderMarkOnly", [] { return std::string("\xEF\xBB\xBF"); }, {kConfigOk}, 0, 0,
            [](ConfigFile *document, const std::string &) { ExpectEmpty(document, -1); }),
        file(
            "Utf16MarkOnly", [] { return std::string("\xFF\xFE"); }, {kConfigErrEncoding}, 0, 0,
            nullptr),
        file(
            "Utf32MarkOnly", [] { return std::string("\0\0\xFE\xFF", 4); }, {kConfigErrEncoding}, 0,
            0, nullptr),
        file(
            "HighBytesInNames", [] { return ShapeText(shapes::HighBytesInNames); }, {kConfigOk}, 0,
            200, ExpectHighBytesKept),
    };
    HostileFile longPath_ = file(
        "Path300", [] { return std::string("[Service]\nTags=Production\n"); }, {kConfigOk}, 0, 0,
        nullptr);
    longPath_.fileName = LongFileName();
    longPath_.debugCopy = 0; // read, not refused
    files.push_back(longPath_);
    // "äöüß" in the ANSI code page 1252.
    HostileFile nonAscii = file(
        "NonAsciiPath", [] { return std::string("[Service]\nTags=Production\n"); }, {kConfigOk}, 0,
        0, nullptr);
    nonAscii.fileName = "\xE4\xF6\xFC\xDF.ini";
    nonAscii.debugCopy = 0;
    files.push_back(nonAscii);
    files.push_back(HostileFile{
        "Folder", HostilePathKind::kFolder, "", nullptr, {kConfigErrAccess}, 0, 0, nullptr, 1});
    files.push_back(HostileFile{"DeviceNul", HostilePathKind::kDevice, "NUL", nullptr, nulDevice, 0,
                                0, nullptr, 1});
    files.push_back(HostileFile{"DeviceCon", HostilePathKind::kDevice, "CON", nullptr, conDevice, 0,
                                0, nullptr, 1});
    files.push_back(HostileFile{"DeviceSerial",
                                HostilePathKind::kDevice,
                                serialDevice,
                                nullptr,
                                {kConfigErrAccess},
                                0,
                                0,
                                nullptr,
                                1});
    return files;
}
