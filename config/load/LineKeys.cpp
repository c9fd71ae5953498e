#include "config/load/LineKeys.h"

#include "config/base/Heap.h"
#include "config/document/ConfigEntry.h"
#include "config/document/ConfigNameOrder.h"
#include "config/index/ConfigIndex.h"
#include "config/index/NameTable.h"
#include "config/text/ConfigNameHash.h"

#include <cstring>

namespace {

constexpr char kLineMarker[] = " Line";

// 1 for a part numbered 1, 2 for a part with another number, 0 for no line part.
int32_t LinePartKind(const ConfigEntry *entry) {
    int32_t isLinePart = 0;
    int32_t number = 0;
    ParseLineSuffix(entry->key, &isLinePart, &number, nullptr);
    if (!isLinePart) {
        return 0;
    }
    return number == 1 ? 1 : 2;
}

void PutEntry(RecordList *entries, int32_t position, ConfigEntry *entry) {
    void *record = entry;
    memcpy(RecordListAt(entries, position), &record, sizeof record);
}

// Gives the entry at `first` the joined values of first..last and the base name of its key as
// key, and destroys the others (their slots are left to the caller). kConfigOk, or
// kConfigErrNoMemory with nothing changed.
ConfigStatus JoinParts(const ConfigSection *section, int32_t first, int32_t last) {
    size_t total = 1;
    for (int32_t position = first; position <= last; ++position) {
        size_t length = strlen(ConfigSectionEntryAt(section, position)->value);
        if (length > SIZE_MAX - total) {
            return kConfigErrNoMemory;
        }
        total += length;
    }
    ConfigEntry *head = ConfigSectionEntryAt(section, first);
    int32_t isLinePart = 0;
    size_t baseLength = 0;
    ParseLineSuffix(head->key, &isLinePart, nullptr, &baseLength);
    if (!isLinePart) {
        baseLength = strlen(head->key);
    }
    char *value = static_cast<char *>(HeapMalloc(total));
    char *key = static_cast<char *>(HeapMalloc(baseLength + 1));
    if (!value || !key) {
        HeapFree(value);
        HeapFree(key);
        return kConfigErrNoMemory;
    }
    size_t used = 0;
    for (int32_t position = first; position <= last; ++position) {
        const char *part = ConfigSectionEntryAt(section, position)->value;
        size_t length = strlen(part);
        memcpy(value + used, part, length);
        used += length;
    }
    value[used] = '\0';
    memcpy(key, head->key, baseLength);
    key[baseLength] = '\0';
    ConfigEntryReplaceValue(head, value);
    ConfigEntryReplaceKey(head, key);
    for (int32_t position = first + 1; position <= last; ++position) {
        ConfigEntryDestroy(ConfigSectionEntryAt(section, position));
    }
    return kConfigOk;
}

// One pass over a section's entries: `read` walks the list, `write` is where the next entry
// that stays goes. With merging on, `keys` (made at the first run) holds the keys that stay,
// so that a joined key equal to another is merged as a repeated key line is.
struct JoinPass {
    ConfigSection *section;
    int32_t mergeDuplicates;
    int32_t caseSensitive;
    int32_t read;
    int32_t write;
    NameTable *keys;
    const ConfigNameKey *key;
};

// The table reads the kept keys from the section's list, where they stand before `write`.
uintptr_t Group(const JoinPass *pass) {
    return reinterpret_cast<uintptr_t>(pass->section);
}

// The keys of the entries kept so far, with room for the one this turn keeps.
bool StartKeys(JoinPass *pass) {
    pass->keys = NameTableCreate(pass->caseSensitive, ConfigIndexKeyAt);
    if (!pass->keys || !NameTableReserve(pass->keys, static_cast<uint32_t>(pass->write))) {
        return false;
    }
    for (int32_t position = 1; position < pass->write; ++position) {
        const char *key = ConfigSectionEntryAt(pass->section, position)->key;
        NameTableInsert(pass->keys, HashConfigName(key, pass->caseSensitive, pass->key),
                        Group(pass), key, position);
    }
    return true;
}

// Stores `entry` at the write position, or, when its key equals one kept before, gives that
// entry the value of whichever of the two comes from the later line and drops `entry`. False
// when memory for that value ran out: `entry` is then stored as it is.
bool Keep(JoinPass *pass, ConfigEntry *entry) {
    bool kept = true;
    if (pass->keys) {
        uint32_t hash = HashConfigName(entry->key, pass->caseSensitive, pass->key);
        int32_t position = NameTableFind(pass->keys, hash, Group(pass), entry->key);
        if (position != 0) {
            ConfigEntry *earlier = ConfigSectionEntryAt(pass->section, position);
            kept = entry->lineNumber <= earlier->lineNumber || ConfigEntryTakeValue(earlier, entry);
            if (kept) {
                ConfigEntryDestroy(entry);
                return true;
            }
        } else {
            NameTableInsert(pass->keys, hash, Group(pass), entry->key, pass->write);
        }
    }
    PutEntry(pass->section->entries, pass->write, entry);
    pass->write += 1;
    return kept;
}

// Joins every run of the section in one pass, so that many short runs cost no more than one
// long one. On failure the runs before the failing one are joined and the list has no gaps.
ConfigStatus JoinSection(JoinPass *pass) {
    RecordList *entries = pass->section->entries;
    int32_t count = RecordListCount(entries);
    ConfigStatus status = kConfigOk;
    int32_t kind = count > 0 ? LinePartKind(ConfigSectionEntryAt(pass->section, 1)) : 0;
    while (pass->read <= count) {
        // Room for the key this turn keeps, before the turn changes anything: the table grows
        // with the keys kept instead of holding room for every entry from the start.
        if (pass->keys && !NameTableReserve(pass->keys, 1)) {
            status = kConfigErrNoMemory;
            break;
        }
        int32_t last = pass->read;
        int32_t next = 0;
        if (kind == 1) {
            while (last < count &&
                   (next = LinePartKind(ConfigSectionEntryAt(pass->section, last + 1))) == 2) {
                ++last;
            }
            if (pass->mergeDuplicates && !pass->keys && !StartKeys(pass)) {
                status = kConfigErrNoMemory;
                break;
            }
            status = JoinParts(pass->section, pass->read, last);
            if (status < 0) {
                break;
            }
            // The new key may stand anywhere in an order the entries were sorted in.
            pass->section->entriesOrder = kConfigOrderNone;
        } else if (last < count) {
            next = LinePartKind(ConfigSectionEntryAt(pass->section, last + 1));
        }
        ConfigEntry *entry = ConfigSectionEntryAt(pass->section, pass->read);
        pass->read = last + 1;
        if (!Keep(pass, entry)) {
            status = kConfigErrNoMemory;
            break;
        }
        kind = next;
    }
    // Closes the gap that the joined and merged entries left (all that is behind the write
    // position when the pass got through).
    RecordListRemoveRange(entries, pass->write, pass->read - 1);
    NameTableDestroy(pass->keys);
    pass->keys = nullptr;
    return status;
}

} // namespace

ConfigStatus MergeLineKeys(ConfigFile *document, const ConfigNameKey *key) {
    if (!document) {
        return kConfigErrNoMemory;
    }
    ConfigNameKey drawn;
    if (!key && document->mergeDuplicates) {
        DrawConfigNameKey(&drawn);
        key = &drawn;
    }
    int32_t count = RecordListCount(document->sections);
    for (int32_t position = 1; position <= count; ++position) {
        JoinPass pass = {ConfigFileSectionAt(document, position),
                         document->mergeDuplicates,
                         document->caseSensitive,
                         1,
                         1,
                         nullptr,
                         key};
        ConfigStatus status = JoinSection(&pass);
        if (status < 0) {
            return status;
        }
    }
    return kConfigOk;
}

void ParseLineSuffix(const char *key, int32_t *isLinePart, int32_t *number, size_t *baseLength) {
    if (isLinePart) {
        *isLinePart = 0;
    }
    if (number) {
        *number = 0;
    }
    if (baseLength) {
        *baseLength = 0;
    }
    const char *marker = key ? strstr(key, kLineMarker) : nullptr;
    if (!marker) {
        return;
    }
    const char *digits = marker + sizeof kLineMarker - 1;
    if (!*digits) {
        return;
    }
    // Decimal digits to the end of the key, their value kept within a signed 32-bit integer.
    int64_t value = 0;
    for (const char *digit = digits; *digit; ++digit) {
        if (*digit < '0' || *digit > '9') {
            return;
        }
        value = value * 10 + (*digit - '0');
        if (value > INT32_MAX) {
            return;
        }
    }
    if (isLinePart) {
        *isLinePart = 1;
    }
    if (number) {
        *number = static_cast<int32_t>(value);
    }
    if (baseLength) {
        *baseLength = static_cast<size_t>(marker - key);
    }
}
