#pragma once

#include "config/base/ConfigFlags.h"
#include "config/document/ConfigEntry.h"
#include "config/document/ConfigFile.h"
#include "config/document/ConfigSection.h"
#include "config/records/RecordList.h"

#include <cstdint>
#include <string>

// The first byte of a document input chooses the options of the load, the rest is the file.
struct FuzzOptions {
    int32_t sorted;
    int32_t mergeDuplicates;
    int32_t caseSensitive;
    ConfigFlags flags;
};

inline FuzzOptions OptionsFromByte(unsigned char byte) {
    FuzzOptions options;
    options.sorted = byte & 1;
    options.mergeDuplicates = (byte >> 1) & 1;
    options.caseSensitive = (byte >> 2) & 1;
    options.flags = (byte >> 3) & 0xF;
    return options;
}

inline void ApplyOptions(ConfigFile *document, const FuzzOptions &options) {
    document->sorted = options.sorted;
    document->mergeDuplicates = options.mergeDuplicates;
    document->caseSensitive = options.caseSensitive;
    document->flags = options.flags;
}

// The file's bytes behind a UTF-8 byte-order mark, as the loader hands them to the line reader.
inline std::string WithoutUtf8Mark(const std::string &bytes) {
    return bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? bytes.substr(3) : bytes;
}

// Whether the loader must refuse the file for its UTF-16 or UTF-32 byte-order mark.
inline bool HasWideMark(const std::string &bytes) {
    return bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0 ||
           bytes.compare(0, 4, std::string("\0\0\xFE\xFF", 4)) == 0;
}
