/*
 * Builds an entry from trimmed heap copies of a key and a value, and releases all three blocks
 * again.
 */
#include "config/ConfigEntry.h"

#include "config/ConfigStrings.h"
#include "config/Heap.h"
#include "config/LineParser.h"

ConfigEntry *ConfigEntryCreate(const char *key, const char *value, ConfigFlags flags) {
    ConfigEntry *entry = static_cast<ConfigEntry *>(HeapCalloc(1, sizeof(ConfigEntry)));
    if (!entry) {
        return nullptr;
    }
    entry->key = key ? CopyTrimmed(key) : nullptr;
    entry->value = value ? CopyTrimmed(value) : nullptr;
    entry->lineNumber = -1;
    if (!entry->key || !entry->value) {
        ConfigEntryDestroy(entry);
        return nullptr;
    }
    // Quotes come off after the trim, so blanks outside them cannot hide them while blanks inside
    // survive.
    StripValueQuotes(entry, flags);
    return entry;
}

void ConfigEntryDestroy(ConfigEntry *entry) {
    if (!entry) {
        return;
    }
    HeapFree(entry->key);
    HeapFree(entry->value);
    HeapFree(entry);
}
