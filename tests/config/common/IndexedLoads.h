#pragma once

// Loading a file with the index that finds repeated names, or by searching the lists front to
// back, and everything such a load leaves in the document as text, so that the two can be
// compared.
#include "config/document/ConfigFile.h"
#include "config/load/ConfigLoad.h"
#include "config/text/LineReader.h"
#include "tests/config/common/ReadConfigLinesForTests.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>
#include <string>

struct Options {
    int32_t mergeDuplicates;
    int32_t caseSensitive;
    int32_t sorted;
    ConfigFlags flags;
};

inline const Options kOptions[] = {
    {1, 0, 1, kConfigStripDoubleQuotes},
    {1, 0, 0, kConfigLooseSyntax | kConfigAcceptEmptyValue | kConfigStripSingleQuotes},
    {1, 1, 1, kConfigStripDoubleQuotes | kConfigLooseSyntax},
    {1, 1, 0, kConfigAcceptEmptyValue},
    {0, 0, 0, kConfigLooseSyntax},
};

inline std::string Quoted(const char *text) {
    return text ? ::testing::PrintToString(std::string(text)) : "null";
}

// Everything a load leaves in the document, lastSection as its position in the list.
inline std::string Snapshot(ConfigStatus status, const ConfigFile *document) {
    std::ostringstream out;
    out << "status " << status << " firstErrorLine " << document->firstErrorLine << " sorted "
        << document->sorted << " order " << document->sectionsOrder << " lastLineNumber "
        << document->lastLineNumber << " lastSection ";
    int32_t last = 0;
    for (int32_t i = 1; i <= RecordListCount(document->sections); ++i) {
        if (ConfigFileSectionAt(document, i) == document->lastSection) {
            last = i;
        }
    }
    out << (document->lastSection ? last : -1) << "\n";
    for (int32_t i = 1; i <= RecordListCount(document->sections); ++i) {
        const ConfigSection *section = ConfigFileSectionAt(document, i);
        out << "[" << Quoted(section->name) << "] line " << section->lineNumber << " sorted "
            << section->sorted << " order " << section->entriesOrder << "\n";
        for (int32_t j = 1; j <= RecordListCount(section->entries); ++j) {
            const ConfigEntry *entry = ConfigSectionEntryAt(section, j);
            out << "  " << Quoted(entry->key) << "=" << Quoted(entry->value) << " line "
                << entry->lineNumber << " quote " << entry->quoteChar << "\n";
        }
    }
    return out.str();
}

// The loader's own steps up to the line loop, then ReadConfigLinesIndexed either way.
inline ConfigStatus Load(ConfigFile *document, const std::string &path, int32_t useIndex) {
    if (useIndex) {
        return LoadConfigFile(document, path.c_str());
    }
    FILE *stream = fopen(path.c_str(), "rb");
    if (!stream) {
        return kConfigErrNotFound;
    }
    unsigned char mark[4] = {};
    size_t count = fread(mark, 1, sizeof mark, stream);
    bool refused = (count >= 2 && ((mark[0] == 0xFF && mark[1] == 0xFE) ||
                                   (mark[0] == 0xFE && mark[1] == 0xFF))) ||
                   (count == 4 && memcmp(mark, "\0\0\xFE\xFF", 4) == 0);
    long skip = count >= 3 && memcmp(mark, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    ConfigStatus status = kConfigErrEncoding;
    if (!refused && fseek(stream, skip, SEEK_SET) == 0) {
        LineReader *reader = LineReaderCreate(stream);
        status = reader ? ReadConfigLinesIndexed(document, reader, 0) : kConfigErrNoMemory;
        LineReaderDestroy(reader);
    }
    (void)fclose(stream);
    return status;
}

// Everything a load under `options` leaves in a fresh document.
inline std::string LoadOnce(const std::string &path, const Options &options, int32_t useIndex) {
    ConfigFile *document = CreateConfigFile();
    EXPECT_NE(document, nullptr);
    if (!document) {
        return "";
    }
    document->mergeDuplicates = options.mergeDuplicates;
    document->caseSensitive = options.caseSensitive;
    document->sorted = options.sorted;
    document->flags = options.flags;
    ConfigStatus status = Load(document, path, useIndex);
    std::string snapshot = Snapshot(status, document);
    DestroyConfigFile(document);
    return snapshot;
}

inline void ExpectSameBothWays(const std::string &path) {
    for (const Options &options : kOptions) {
        EXPECT_EQ(LoadOnce(path, options, 1), LoadOnce(path, options, 0))
            << path << " merge " << options.mergeDuplicates << " case " << options.caseSensitive
            << " sorted " << options.sorted << " flags " << options.flags;
    }
}

// 3000 lines of short names from a small alphabet: repeats, near repeats and hash neighbours
// galore. One line in eight is a header; with lineParts, two in sixteen are parts numbered 1 or 2
// and one in sixteen a header.
inline std::string ShortNamesFile(std::mt19937 &random, bool lineParts) {
    const char alphabet[] = "aAbB \t";
    std::string text;
    for (int line = 0; line < 3000; ++line) {
        std::string name;
        for (int length = 1 + static_cast<int>(random() % 4); length > 0; --length) {
            name += alphabet[random() % (sizeof alphabet - 1)];
        }
        uint32_t kind = static_cast<uint32_t>(random() % (lineParts ? 16 : 8));
        if (kind == 0) {
            text += "[" + name + "]\n";
        } else if (lineParts && kind < 3) {
            text += name;
            text += " Line" + std::to_string(1 + random() % 2) + "=" + std::to_string(line) + "\n";
        } else {
            text += name;
            text += "=" + std::to_string(line) + "\n";
        }
    }
    return text;
}
