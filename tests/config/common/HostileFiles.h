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

// A check of a document that loaded with kConfigOk, given the file's bytes.
using DocumentCheck = std::function<void(ConfigFile *, const std::string &)>;

// The bytes of a row, made when a test asks for them: a shape with or without its size, or
// `count` copies of one byte.
template <typename Size, typename Count>
std::function<std::string()> Shape(void (*make)(ShapeSink &, Size), Count size) {
    return [=] { return ShapeText([=](ShapeSink &out) { make(out, static_cast<Size>(size)); }); };
}
inline std::function<std::string()> Shape(void (*make)(ShapeSink &)) {
    return [=] { return ShapeText(make); };
}
inline std::function<std::string()> Filled(size_t count, char byte) {
    return [=] { return std::string(count, byte); };
}
inline std::function<std::string()> Text(std::string text) {
    return [text = std::move(text)] { return text; };
}

inline std::string Repeat(const std::string &piece, size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

inline DocumentCheck ExpectEmpty(int32_t firstErrorLine) {
    return [=](ConfigFile *document, const std::string &) {
        EXPECT_EQ(RecordListCount(document->sections), 0);
        EXPECT_EQ(document->firstErrorLine, firstErrorLine);
    };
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

inline DocumentCheck ExpectSections(int32_t count) {
    return [=](ConfigFile *document, const std::string &) {
        EXPECT_EQ(RecordListCount(document->sections), count);
        EXPECT_NE(FindSection(document, "section0"), nullptr);
        EXPECT_NE(FindSection(document, ("SECTION" + std::to_string(count - 1)).c_str()), nullptr);
    };
}

inline DocumentCheck ExpectKeys(int32_t count) {
    return [=](ConfigFile *document, const std::string &) {
        ASSERT_EQ(RecordListCount(document->sections), 1);
        EXPECT_EQ(RecordListCount(ConfigFileSectionAt(document, 1)->entries), count);
        const char *value = nullptr;
        std::string last = std::to_string(count - 1);
        ASSERT_EQ(GetConfigValue(document, "S", ("key" + last).c_str(), &value), 1);
        EXPECT_EQ(std::string(value), "value" + last);
    };
}

// The value of S/k is `length` bytes long.
inline DocumentCheck ExpectValueLength(size_t length) {
    return [=](ConfigFile *document, const std::string &) {
        const char *value = nullptr;
        ASSERT_EQ(GetConfigValue(document, "S", "k", &value), 1);
        EXPECT_EQ(strlen(value), length);
    };
}

// A path of more than 300 characters in folders of 50.
inline std::string LongFileName() {
    std::string name;
    for (int i = 0; i < 6; ++i) {
        name += std::string(49, static_cast<char>('a' + i)) + "/";
    }
    return name + "long.ini";
}

// One row of the table, field by field. A row names what differs from a file called after it
// (NAME.ini) that loads with kConfigOk within the 64 KiB of heap that every budget has, that
// has no further check, and that the DLL counts as a debug copy.
class Row {
public:
    explicit Row(const char *name) {
        file_.name = name;
        file_.kind = HostilePathKind::kFile;
        file_.fileName = std::string(name) + ".ini";
        file_.statuses = {kConfigOk};
        file_.debugCopy = 1;
    }

    Row &Bytes(std::function<std::string()> bytes) {
        file_.bytes = std::move(bytes);
        return *this;
    }
    Row &Loads(std::set<ConfigStatus> statuses) {
        file_.statuses = std::move(statuses);
        return *this;
    }
    Row &HeapPerByte(size_t bytes) {
        file_.heapPerByte = bytes;
        return *this;
    }
    Row &HeapPerLine(size_t bytes) {
        file_.heapPerLine = bytes;
        return *this;
    }
    Row &Check(DocumentCheck check) {
        file_.check = std::move(check);
        return *this;
    }
    Row &DebugCopy(int32_t answer) {
        file_.debugCopy = answer;
        return *this;
    }
    // The file at `fileName` inside the test's folder.
    Row &At(std::string fileName) {
        file_.fileName = std::move(fileName);
        return *this;
    }
    // The test's folder itself.
    Row &TheFolder() {
        file_.kind = HostilePathKind::kFolder;
        file_.fileName.clear();
        return *this;
    }
    // A device name as it stands.
    Row &Device(std::string name) {
        file_.kind = HostilePathKind::kDevice;
        file_.fileName = std::move(name);
        return *this;
    }

    operator HostileFile() const { return file_; }

private:
    HostileFile file_{};
};

} // namespace hostile

inline std::vector<HostileFile> HostileFiles() {
    using namespace hostile;
    const size_t k64MiB = size_t{64} << 20;
    const size_t k1MiB = size_t{1} << 20;
    const int32_t kRecords = kHostileRecordCount;
    const std::string service = "[Service]\nTags=Production\n";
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
    return {
        Row("BinaryNoise").Bytes(Shape(shapes::Noise, k1MiB)).HeapPerByte(8),
        Row("NulBytesEverywhere").Bytes(Filled(k1MiB, '\0')).Check(ExpectEmpty(1)),
        Row("NulBetweenLines")
            .Bytes(Shape(shapes::NulBetweenLines, kRecords))
            .HeapPerLine(200)
            .Check(ExpectKeys(kRecords)),
        Row("SingleLine64MiB")
            .Bytes(Shape(shapes::LongLine, k64MiB))
            .Loads(bigLine)
            .HeapPerByte(10)
            .Check(ExpectValueLength(k64MiB)),
        Row("OnlyLineFeeds").Bytes(Filled(k1MiB, '\n')).Check(ExpectEmpty(1)),
        Row("OnlyCrLf").Bytes([=] { return Repeat("\r\n", k1MiB / 2); }).Check(ExpectEmpty(1)),
        Row("ManySections")
            .Bytes(Shape(shapes::ManySections, kRecords))
            .HeapPerLine(200)
            .Check(ExpectSections(kRecords)),
        Row("ManyKeysInOneSection")
            .Bytes(Shape(shapes::ManyKeys, kRecords))
            .HeapPerLine(200)
            .Check(ExpectKeys(kRecords)),
        Row("LineEndMixes").Bytes(Shape(shapes::LineEndMixes)).Check(ExpectKeysOnTheirLines),
        Row("ByteOrderMarkOnly").Bytes(Text("\xEF\xBB\xBF")).Check(ExpectEmpty(-1)),
        Row("Utf16MarkOnly").Bytes(Text("\xFF\xFE")).Loads({kConfigErrEncoding}),
        Row("Utf32MarkOnly")
            .Bytes(Text(std::string("\0\0\xFE\xFF", 4)))
            .Loads({kConfigErrEncoding}),
        Row("HighBytesInNames")
            .Bytes(Shape(shapes::HighBytesInNames))
            .HeapPerLine(200)
            .Check(ExpectHighBytesKept),
        // Read, not refused.
        Row("Path300").Bytes(Text(service)).At(LongFileName()).DebugCopy(0),
        // "äöüß" in the ANSI code page 1252.
        Row("NonAsciiPath").Bytes(Text(service)).At("\xE4\xF6\xFC\xDF.ini").DebugCopy(0),
        Row("Folder").TheFolder().Loads({kConfigErrAccess}),
        Row("DeviceNul").Device("NUL").Loads(nulDevice),
        Row("DeviceCon").Device("CON").Loads(conDevice),
        Row("DeviceSerial").Device(serialDevice).Loads({kConfigErrAccess}),
    };
}
