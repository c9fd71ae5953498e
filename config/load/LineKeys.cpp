#include "config/load/LineKeys.h"

#include "config/base/Heap.h"
#include "config/document/ConfigEntry.h"
#include "config/document/ConfigNameOrder.h"
#include "config/index/ConfigIndex.h"

#include <algorithm>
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

// One pass over a section's entries, which stay where the load put them until the pass closes
// the gaps: so the load's index, which knows them by those positions, finds the keys kept so far.
// With merging on, a joined key equal to another kept key is merged as a repeated key line is.
struct JoinPass {
    ConfigSection *section;
    int32_t position;   // the section's, in the document
    ConfigIndex *index; // the load's; null when names are not merged (or, in tests, searched)
    int32_t mergeDuplicates;
    int32_t caseSensitive;
    int32_t read;   // the next entry to look at
    int32_t joined; // a run was joined: from here on a key may equal a joined one before it
    // Ascending, the positions of the entries whose key text the index's tree reads.
    int32_t *treeKeys;
    int32_t treeKeyCount;
    int32_t treeKeyAt; // the first of them behind the entries retired so far
};

// Whether the index's tree reads the key text of the entry at `position`. The entries leave in
// order, but for a joined one, which leaves behind its parts: the others cost a step each.
bool TreeReadsKey(JoinPass *pass, int32_t position) {
    const int32_t *keys = pass->treeKeys;
    if (pass->treeKeyAt > 0 && keys[pass->treeKeyAt - 1] >= position) {
        return std::binary_search(keys, keys + pass->treeKeyAt, position);
    }
    while (pass->treeKeyAt < pass->treeKeyCount && keys[pass->treeKeyAt] < position) {
        ++pass->treeKeyAt;
    }
    return pass->treeKeyAt < pass->treeKeyCount && keys[pass->treeKeyAt] == position;
}

// The entry at `position` leaves its section: freed at once and its record emptied, or, while the
// index reads its key's text (which stays in its block), its key taken away until the pass closes
// the gaps. Either way the index and the pass skip it from now on.
void Retire(JoinPass *pass, int32_t position) {
    ConfigEntry *entry = ConfigSectionEntryAt(pass->section, position);
    if (TreeReadsKey(pass, position)) {
        ConfigEntryReplaceKey(entry, nullptr);
        return;
    }
    ConfigEntryDestroy(entry);
    void *none = nullptr;
    memcpy(RecordListAt(pass->section->entries, position), &none, sizeof none);
}

// Gives the entry at `first` the joined values of first..last and the base name of its key as
// key, and retires the others. kConfigOk, or kConfigErrNoMemory with nothing changed.
ConfigStatus JoinParts(JoinPass *pass, int32_t first, int32_t last) {
    const ConfigSection *section = pass->section;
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
        if (position > first) {
            Retire(pass, position);
        }
    }
    value[used] = '\0';
    memcpy(key, head->key, baseLength);
    key[baseLength] = '\0';
    ConfigEntryReplaceValue(head, value);
    ConfigEntryReplaceKey(head, key);
    return kConfigOk;
}

// The entry at `read`, whose key may equal one kept before it: that entry gets the value of
// whichever of the two comes from the later line and `read` is retired; else a key it took by
// joining is recorded. False when memory for that value ran out, `read` then kept as it is.
bool Keep(JoinPass *pass, bool renamed) {
    ConfigEntry *entry = ConfigSectionEntryAt(pass->section, pass->read);
    ConfigIndexName name = {entry->key, 0, 0};
    int32_t earlier =
        ConfigIndexFindKey(pass->index, pass->section, pass->position, pass->caseSensitive, &name);
    if (earlier == 0 || earlier >= pass->read) {
        if (renamed) {
            ConfigIndexAddKey(pass->index, pass->section, pass->position, pass->read, &name);
        }
        return true;
    }
    ConfigEntry *kept = ConfigSectionEntryAt(pass->section, earlier);
    if (entry->lineNumber > kept->lineNumber && !ConfigEntryTakeValue(kept, entry)) {
        return false;
    }
    Retire(pass, pass->read);
    return true;
}

// Destroys the entries that left and closes their gaps, in one move of the records that stay.
// Where every one was freed at once the records alone tell, and no entry is read again.
void CloseGaps(const JoinPass *pass) {
    RecordList *entries = pass->section->entries;
    int32_t count = RecordListCount(entries);
    // The records, pointers one behind the other, moved in place: no append comes in between.
    auto *records = static_cast<unsigned char *>(RecordListAt(entries, 1));
    constexpr size_t kRecordSize = sizeof(void *);
    int32_t write = 0;
    for (int32_t read = 0; read < count; ++read) {
        void *record = nullptr;
        memcpy(&record, records + kRecordSize * static_cast<size_t>(read), kRecordSize);
        auto *entry = static_cast<ConfigEntry *>(record);
        if (!entry) {
            continue;
        }
        if (pass->treeKeyCount > 0 && !entry->key) {
            ConfigEntryDestroy(entry);
            continue;
        }
        if (write != read) {
            memcpy(records + kRecordSize * static_cast<size_t>(write), &record, kRecordSize);
        }
        ++write;
    }
    RecordListRemoveRange(entries, write + 1, count);
}

// Joins the run first..last: room for the joined key is made before anything changes, and the
// slot of the key the head had is freed for it.
ConfigStatus JoinRun(JoinPass *pass, int32_t first, int32_t last) {
    ConfigIndexName was = {ConfigSectionEntryAt(pass->section, first)->key, 0, 0};
    if (!ConfigIndexReserveKey(pass->index, pass->position)) {
        return kConfigErrNoMemory;
    }
    ConfigStatus status = JoinParts(pass, first, last);
    if (status < 0) {
        return status;
    }
    // The text of the key it had stays in the head's block (an entry's first key always does).
    ConfigIndexForgetKey(pass->index, pass->position, first, &was);
    pass->joined = 1;
    // The new key may stand anywhere in an order the entries were sorted in.
    pass->section->entriesOrder = kConfigOrderNone;
    return kConfigOk;
}

// Joins every run of the section in one pass, so that many short runs cost no more than one
// long one. On failure the runs before the failing one are joined and the list has no gaps.
ConfigStatus JoinSection(JoinPass *pass) {
    int32_t count = RecordListCount(pass->section->entries);
    ConfigStatus status = kConfigOk;
    int32_t kind = count > 0 ? LinePartKind(ConfigSectionEntryAt(pass->section, 1)) : 0;
    while (pass->read <= count) {
        int32_t last = pass->read;
        int32_t next = 0;
        bool renamed = kind == 1;
        if (renamed) {
            while (last < count &&
                   (next = LinePartKind(ConfigSectionEntryAt(pass->section, last + 1))) == 2) {
                ++last;
            }
            status = JoinRun(pass, pass->read, last);
            if (status < 0) {
                break;
            }
        } else if (last < count) {
            next = LinePartKind(ConfigSectionEntryAt(pass->section, last + 1));
        }
        // Before the first run every key is one the load kept apart from the others.
        if (pass->mergeDuplicates && pass->joined && !Keep(pass, renamed)) {
            status = kConfigErrNoMemory;
            break;
        }
        pass->read = last + 1;
        kind = next;
    }
    CloseGaps(pass);
    return status;
}

} // namespace

ConfigStatus MergeLineKeys(ConfigFile *document, ConfigIndex *index, int32_t first, int32_t last) {
    if (!document) {
        return kConfigErrNoMemory;
    }
    int32_t count = RecordListCount(document->sections);
    for (int32_t position = first < 1 ? 1 : first; position <= last && position <= count;
         ++position) {
        JoinPass pass = {ConfigFileSectionAt(document, position),
                         position,
                         index,
                         document->mergeDuplicates,
                         document->caseSensitive,
                         1,
                         0,
                         nullptr,
                         0,
                         0};
        if (!ConfigIndexTreeKeys(index, position, &pass.treeKeys, &pass.treeKeyCount)) {
            return kConfigErrNoMemory;
        }
        ConfigStatus status = JoinSection(&pass);
        HeapFree(pass.treeKeys);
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
