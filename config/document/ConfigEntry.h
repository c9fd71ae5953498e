#pragma once

#include "config/base/ConfigFlags.h"

#include <cstddef>
#include <cstdint>

// One key with its value; the entry owns both heap strings.
struct ConfigEntry {
    char *key;
    char *value;
    int32_t lineNumber;
    int32_t quoteChar; // quote removed from the value: 34, 39 or 0
};

// An entry with trimmed copies of `key` and `value`, the value's enclosing quotes removed as
// `flags` say, and lineNumber -1; null when memory runs out.
ConfigEntry *ConfigEntryCreate(const char *key, const char *value, ConfigFlags flags);

// The same from pieces that are trimmed already: copies of the `keyLength` bytes of `key` and
// of the `valueLength` bytes of `value`, neither of which need be NUL-terminated.
ConfigEntry *ConfigEntryCreateTrimmed(const char *key, size_t keyLength, const char *value,
                                      size_t valueLength, ConfigFlags flags);

// Frees the key, the value and the entry. Accepts null.
void ConfigEntryDestroy(ConfigEntry *entry);
