#pragma once

#include "config/base/ConfigFlags.h"
#include "config/document/ConfigEntry.h"

#include <cstddef>
#include <cstdint>

// What one configuration line holds.
enum LineKind : int32_t {
    kLineNone = 0,       // comment
    kLineSection = 1,    // [name]
    kLineKeyValue = 2,   // key with a non-empty value
    kLineError = 3,      // malformed, empty or whitespace only
    kLineEmptyValue = 4, // key with an empty value
};

// Where the trimmed pieces of one line stand in it (not NUL-terminated), for the kind that uses
// them: the section name of a header, the key and value of a key line.
struct LinePieces {
    const char *section;
    size_t sectionLength;
    const char *key;
    size_t keyLength;
    const char *value;
    size_t valueLength;
};

// Classifies `line` (of `length` bytes before its NUL) as ParseConfigLine does and points the
// pieces that its kind uses into it, copying nothing.
LineKind FindLinePieces(int32_t loose, const char *line, size_t length, LinePieces *pieces);

// Classifies `line` and copies its trimmed pieces into the outputs that its kind uses; each
// output must hold strlen(line) + 1 bytes. A nonzero `loose` also accepts ":" and ":=" as
// separators.
LineKind ParseConfigLine(int32_t loose, const char *line, char *section, char *key, char *value);

// Parses the text behind "[" up to the first "]" into `section` (trimmed): kLineSection, or
// kLineError when there is no "]" or no name.
LineKind ParseSectionHeader(const char *text, char *section);

// Removes one pair of enclosing double quotes (with kConfigStripDoubleQuotes) or else single
// quotes (with kConfigStripSingleQuotes) from the entry's value in place and records the quote
// in quoteChar (34, 39, or 0 when none was removed).
void StripValueQuotes(ConfigEntry *entry, ConfigFlags flags);

// The quote that StripValueQuotes would remove from the `length` bytes of `value`: 34, 39 or 0.
int32_t ValueQuote(const char *value, size_t length, ConfigFlags flags);

// A heap copy of the `length` bytes of `value` without the enclosing quotes that StripValueQuotes
// would remove, with that quote in *quoteChar; null (quoteChar unchanged) when memory runs out.
char *CopyValueUnquoted(const char *value, size_t length, ConfigFlags flags, int32_t *quoteChar);
