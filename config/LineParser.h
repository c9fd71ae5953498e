#pragma once

#include "config/ConfigEntry.h"
#include "config/ConfigFlags.h"

#include <cstdint>

// What one configuration line holds.
enum LineKind : int32_t {
    kLineNone = 0,       // comment
    kLineSection = 1,    // [name]
    kLineKeyValue = 2,   // key with a non-empty value
    kLineError = 3,      // malformed, empty or whitespace only
    kLineEmptyValue = 4, // key with an empty value
};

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
