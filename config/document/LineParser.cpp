/*
 * Splits one configuration line into a section name or a key and a value, and handles the quotes
 * around values. FindLinePieces does the classifying and only points into the line;
 * ParseConfigLine runs it and then copies the pieces out. ValueQuote alone decides which quote
 * comes off, so copying a value unquoted and stripping one in place agree.
 */
#include "config/document/LineParser.h"

#include "config/text/ConfigStrings.h"

#include <cstddef>
#include <cstring>

namespace {

void CopyPiece(char *out, const char *start, size_t length) {
    memcpy(out, start, length);
    out[length] = '\0';
}

const char *FindSeparator(const char *start, size_t length, bool loose) {
    if (!loose) {
        // The runtime's search, many bytes a step where it can.
        return static_cast<const char *>(memchr(start, '=', length));
    }
    for (const char *p = start; *p != '\0'; ++p) {
        if (*p == '=' || (loose && *p == ':')) {
            return p;
        }
    }
    return nullptr;
}

LineKind FindSectionName(const char *text, LinePieces *pieces) {
    const char *start = SkipWhitespace(text);
    if (start == nullptr) {
        return kLineError;
    }
    // The first "]" ends the name and whatever follows is ignored: "[ net ] x" gives "net".
    const char *close = strchr(start, ']');
    if (close == nullptr) {
        return kLineError;
    }
    size_t length = TrimmedLength(start, static_cast<size_t>(close - start));
    if (length == 0) {
        return kLineError;
    }
    pieces->section = start;
    pieces->sectionLength = length;
    return kLineSection;
}

} // namespace

LineKind FindLinePieces(int32_t loose, const char *line, size_t length, LinePieces *pieces) {
    const char *start = SkipWhitespace(line);
    if (start == nullptr) {
        return kLineError;
    }
    if (*start == ';') {
        return kLineNone;
    }
    if (*start == '[') {
        return FindSectionName(start + 1, pieces);
    }
    const char *separator =
        FindSeparator(start, length - static_cast<size_t>(start - line), loose != 0);
    if (separator == nullptr) {
        // An empty line ends up here too, as it has no separator.
        return kLineError;
    }
    size_t keyLength = TrimmedLength(start, static_cast<size_t>(separator - start));
    if (keyLength == 0) {
        return kLineError;
    }
    const char *valueStart = separator + 1;
    // Only a loose search can stop at ":". For "a:=b" it does, and without this step the value
    // would be "=b" instead of "b".
    if (*separator == ':' && *valueStart == '=') {
        ++valueStart;
    }
    valueStart = SkipWhitespace(valueStart);
    pieces->key = start;
    pieces->keyLength = keyLength;
    pieces->value = valueStart;
    // Counts the bytes left from the value to the line's end, then trims them. In "k = v " (6
    // bytes) the value starts at offset 4, so 2 bytes are left and 1 remains.
    pieces->valueLength =
        TrimmedLength(valueStart, length - static_cast<size_t>(valueStart - line));
    return pieces->valueLength == 0 ? kLineEmptyValue : kLineKeyValue;
}

LineKind ParseSectionHeader(const char *text, char *section) {
    LinePieces pieces = {};
    LineKind kind = FindSectionName(text, &pieces);
    if (kind == kLineSection) {
        CopyPiece(section, pieces.section, pieces.sectionLength);
    }
    return kind;
}

LineKind ParseConfigLine(int32_t loose, const char *line, char *section, char *key, char *value) {
    LinePieces pieces = {};
    LineKind kind = FindLinePieces(loose, line, strlen(line), &pieces);
    if (kind == kLineSection) {
        CopyPiece(section, pieces.section, pieces.sectionLength);
    } else if (kind == kLineKeyValue || kind == kLineEmptyValue) {
        CopyPiece(key, pieces.key, pieces.keyLength);
        CopyPiece(value, pieces.value, pieces.valueLength);
    }
    return kind;
}

int32_t ValueQuote(const char *value, size_t length, ConfigFlags flags) {
    // A lone quote character would otherwise match as both first and last, and taking two bytes
    // off a length of 1 would wrap.
    if (length < 2) {
        return 0;
    }
    if ((flags & kConfigStripDoubleQuotes) != 0 && value[0] == '"' && value[length - 1] == '"') {
        return '"';
    }
    // Reached when no double quotes were matched, so at most one pair is removed: with both flags,
    // "'a'" inside double quotes keeps its single quotes.
    if ((flags & kConfigStripSingleQuotes) != 0 && value[0] == '\'' && value[length - 1] == '\'') {
        return '\'';
    }
    return 0;
}

char *CopyValueUnquoted(const char *value, size_t length, ConfigFlags flags, int32_t *quoteChar) {
    int32_t quote = ValueQuote(value, length, flags);
    size_t skip = quote != 0 ? 1 : 0;
    // Cannot wrap, since a quote is reported only for a length of 2 or more.
    char *copy = CopyBytes(value + skip, length - 2 * skip);
    if (copy == nullptr) {
        return nullptr;
    }
    *quoteChar = quote;
    return copy;
}

void StripValueQuotes(ConfigEntry *entry, ConfigFlags flags) {
    if (entry == nullptr) {
        return;
    }
    // Reset first, so that each early return below leaves no quote recorded.
    entry->quoteChar = 0;
    char *value = entry->value;
    if (value == nullptr) {
        return;
    }
    size_t length = strlen(value);
    int32_t quote = ValueQuote(value, length, flags);
    if (quote == 0) {
        return;
    }
    // Source and target overlap, hence memmove. A quoted ab has length 4: 2 bytes move down and
    // the NUL goes to index 2. The value pointer does not change, so a value inside the entry's
    // own block stays there.
    memmove(value, value + 1, length - 2);
    value[length - 2] = '\0';
    entry->quoteChar = quote;
}
