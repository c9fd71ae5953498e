/*
 * Takes one line of configuration text apart. ParseConfigLine decides by the first character after
 * leading whitespace, passes section headers on, and otherwise splits at the first separator. The
 * pieces go into the caller's buffers only once the line has proved valid, so an error leaves them
 * untouched. Quotes stay in the value until StripValueQuotes is called on a finished entry.
 */
#include "config/LineParser.h"

#include "config/ConfigStrings.h"

#include <cstddef>
#include <cstring>

namespace {

void CopyPiece(char *out, const char *start, size_t length) {
    memcpy(out, start, length);
    out[length] = '\0';
}

const char *FindSeparator(const char *start, bool loose) {
    for (const char *p = start; *p != '\0'; ++p) {
        // The earliest separator wins: "a:b=c" has the key "a" when loose, but "a:b" otherwise.
        if (*p == '=' || (loose && *p == ':')) {
            return p;
        }
    }
    return nullptr;
}

} // namespace

LineKind ParseSectionHeader(const char *text, char *section) {
    const char *start = SkipWhitespace(text);
    if (start == nullptr) {
        return kLineError;
    }
    const char *close = strchr(start, ']');
    if (close == nullptr) {
        return kLineError;
    }
    size_t length = TrimmedLength(start, static_cast<size_t>(close - start));
    if (length == 0) {
        return kLineError;
    }
    // Text behind the bracket is ignored.
    CopyPiece(section, start, length);
    return kLineSection;
}

LineKind ParseConfigLine(int32_t loose, const char *line, char *section, char *key, char *value) {
    const char *start = SkipWhitespace(line);
    if (start == nullptr) {
        return kLineError;
    }
    if (*start == ';') {
        return kLineNone;
    }
    if (*start == '[') {
        return ParseSectionHeader(start + 1, section);
    }
    const char *separator = FindSeparator(start, loose != 0);
    if (separator == nullptr) {
        return kLineError;
    }
    size_t keyLength = TrimmedLength(start, static_cast<size_t>(separator - start));
    if (keyLength == 0) {
        return kLineError;
    }
    const char *valueStart = separator + 1;
    // Only a directly adjacent "=" belongs to the separator: "k:=v" gives "v", while "k: =v" gives
    // "=v".
    if (*separator == ':' && *valueStart == '=') {
        ++valueStart;
    }
    valueStart = SkipWhitespace(valueStart);
    size_t valueLength = TrimmedLength(valueStart, strlen(valueStart));
    CopyPiece(key, start, keyLength);
    CopyPiece(value, valueStart, valueLength);
    return valueLength == 0 ? kLineEmptyValue : kLineKeyValue;
}

void StripValueQuotes(ConfigEntry *entry, ConfigFlags flags) {
    if (entry == nullptr) {
        return;
    }
    entry->quoteChar = 0;
    char *value = entry->value;
    if (value == nullptr) {
        return;
    }
    size_t length = strlen(value);
    // In a single quote character the first and last byte are the same one, which must not pass
    // for a pair.
    if (length < 2) {
        return;
    }
    char quote = '\0';
    if ((flags & kConfigStripDoubleQuotes) != 0 && value[0] == '"' && value[length - 1] == '"') {
        quote = '"';
    } else if ((flags & kConfigStripSingleQuotes) != 0 && value[0] == '\'' &&
               value[length - 1] == '\'') {
        quote = '\'';
    }
    if (quote == '\0') {
        return;
    }
    // Source and target overlap, so memcpy would not do. A quoted ab has length 4: 2 bytes move
    // down and the terminator goes to index 2.
    memmove(value, value + 1, length - 2);
    value[length - 2] = '\0';
    entry->quoteChar = static_cast<unsigned char>(quote);
}
