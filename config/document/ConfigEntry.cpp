#include "config/document/ConfigEntry.h"

#include "config/base/Heap.h"
#include "config/document/LineParser.h"
#include "config/text/ConfigStrings.h"

#include <cstring>

namespace {

const char *TrimmedPiece(const char *text, size_t *length) {
    const char *start = SkipWhitespace(text);
    *length = TrimmedLength(start, strlen(start));
    return start;
}

} // namespace

ConfigEntry *ConfigEntryCreate(const char *key, const char *value, ConfigFlags flags) {
    if (!key || !value) {
        return nullptr;
    }
    size_t keyLength = 0;
    size_t valueLength = 0;
    const char *keyStart = TrimmedPiece(key, &keyLength);
    const char *valueStart = TrimmedPiece(value, &valueLength);
    return ConfigEntryCreateTrimmed(keyStart, keyLength, valueStart, valueLength, flags);
}

ConfigEntry *ConfigEntryCreateTrimmed(const char *key, size_t keyLength, const char *value,
                                      size_t valueLength, ConfigFlags flags) {
    // Filled field by field: the runtime's calloc costs more than its malloc (glibc's bypasses its
    // per-thread cache), and one entry is made per key.
    ConfigEntry *entry = static_cast<ConfigEntry *>(HeapMalloc(sizeof(ConfigEntry)));
    if (!entry) {
        return nullptr;
    }
    *entry = ConfigEntry{};
    entry->lineNumber = -1;
    entry->key = CopyBytes(key, keyLength);
    entry->value =
        entry->key ? CopyValueUnquoted(value, valueLength, flags, &entry->quoteChar) : nullptr;
    if (!entry->value) {
        ConfigEntryDestroy(entry);
        return nullptr;
    }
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
