#pragma once

#include "config/base/ConfigFlags.h"

#include <cstddef>
#include <cstdint>

// One key with its value; the entry owns both strings. A new entry is one heap block that holds
// the entry, then its key, then its value; a key or value given to it later is a heap block of
// its own, which the entry frees when it is replaced or destroyed.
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
// of the `valueLength` bytes of `value`, neither of which need be NUL-terminated. A key that
// holds a NUL is refused (null), for the entry finds its value's place behind the key's end.
ConfigEntry *ConfigEntryCreateTrimmed(const char *key, size_t keyLength, const char *value,
                                      size_t valueLength, ConfigFlags flags);

// Gives the entry `key`, a heap string that it owns from now on, in place of its key.
void ConfigEntryReplaceKey(ConfigEntry *entry, char *key);

// Gives the entry `value`, a heap string that it owns from now on, in place of its value.
void ConfigEntryReplaceValue(ConfigEntry *entry, char *value);

// Gives `to` the value of `from` (a copy when the value stands in the block of `from`), with its
// quote and line; `from` keeps a value of its own that it can still free. 1, or 0 when memory
// runs out, with both entries unchanged.
int32_t ConfigEntryTakeValue(ConfigEntry *to, ConfigEntry *from);

// Frees the entry with the key and value it owns. Accepts null.
void ConfigEntryDestroy(ConfigEntry *entry);
