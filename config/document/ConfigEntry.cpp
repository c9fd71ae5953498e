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

// The copies made with the entry stand behind it in its block: the key, its NUL, the value. The
// key's text stays there when the key is replaced, so the value's place can always be found.
char *PackedKey(ConfigEntry *entry) {
    return reinterpret_cast<char *>(entry + 1);
}

// Relies on the packed key's text staying unchanged: for key "ab" the value starts 3 bytes after
// the key.
char *PackedValue(ConfigEntry *entry) {
    char *key = PackedKey(entry);
    return key + strlen(key) + 1;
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
    int32_t quote = ValueQuote(value, valueLength, flags);
    if (quote != 0) {
        value += 1;
        valueLength -= 2;
    }
    // The value's place is found behind the key's NUL: a key with a NUL of its own would hide it.
    if (memchr(key, '\0', keyLength) != nullptr) {
        return nullptr;
    }
    constexpr size_t kFixed = sizeof(ConfigEntry) + 2;
    if (keyLength > SIZE_MAX - kFixed || valueLength > SIZE_MAX - kFixed - keyLength) {
        return nullptr;
    }
    // malloc, not calloc: every byte is written below, and the runtime's calloc costs more (glibc's
    // bypasses its per-thread cache).
    ConfigEntry *entry = static_cast<ConfigEntry *>(HeapMalloc(kFixed + keyLength + valueLength));
    if (!entry) {
        return nullptr;
    }
    char *keyCopy = PackedKey(entry);
    memcpy(keyCopy, key, keyLength);
    keyCopy[keyLength] = '\0';
    char *valueCopy = keyCopy + keyLength + 1;
    memcpy(valueCopy, value, valueLength);
    valueCopy[valueLength] = '\0';
    *entry = ConfigEntry{keyCopy, valueCopy, -1, quote};
    return entry;
}

// Takes ownership of key, which must be a heap block of its own or null.
void ConfigEntryReplaceKey(ConfigEntry *entry, char *key) {
    if (entry->key != PackedKey(entry)) {
        HeapFree(entry->key);
    }
    entry->key = key;
}

void ConfigEntryReplaceValue(ConfigEntry *entry, char *value) {
    if (entry->value != PackedValue(entry)) {
        HeapFree(entry->value);
    }
    entry->value = value;
}

int32_t ConfigEntryTakeValue(ConfigEntry *to, ConfigEntry *from) {
    char *packed = PackedValue(from);
    char *value = from->value;
    if (value == packed) {
        // A packed value is part of the other entry's block and cannot be handed over, so it is
        // copied. If that fails, both entries are unchanged.
        value = DuplicateString(packed);
        if (!value) {
            return 0;
        }
    } else {
        // Pointing back at the packed place gives up ownership, so destroying `from` later does
        // not free the value that `to` now holds.
        from->value = packed;
    }
    ConfigEntryReplaceValue(to, value);
    to->quoteChar = from->quoteChar;
    to->lineNumber = from->lineNumber;
    return 1;
}

void ConfigEntryDestroy(ConfigEntry *entry) {
    if (!entry) {
        return;
    }
    // Frees replaced pieces first, while the entry can still be read; packed ones go with the
    // block.
    ConfigEntryReplaceKey(entry, nullptr);
    ConfigEntryReplaceValue(entry, nullptr);
    HeapFree(entry);
}
