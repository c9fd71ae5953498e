/*
 * Turns numbered line entries into single entries, section by section. MergeLineKeys alternates
 * between FindLineRun, which picks the next run by the numbers in the keys, and JoinLineRun, which
 * rewrites the run's first entry and drops the rest. Both read the keys through ParseLineSuffix,
 * so they agree on what a line part is.
 */
#include "config/LineKeys.h"

#include "config/ConfigEntry.h"
#include "config/ConfigNameOrder.h"
#include "config/Heap.h"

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

} // namespace

ConfigStatus MergeLineKeys(ConfigFile *document) {
    if (!document) {
        return kConfigErrNoMemory;
    }
    int32_t count = RecordListCount(document->sections);
    for (int32_t position = 1; position <= count; ++position) {
        ConfigSection *section = ConfigFileSectionAt(document, position);
        int32_t first = 0;
        int32_t last = 0;
        // After a join the whole run is the one entry at `first`, so the next unseen entry stands
        // at first + 1, not at last + 1.
        for (int32_t start = 1; FindLineRun(section, start, &first, &last); start = first + 1) {
            ConfigStatus status = JoinLineRun(section, first, last);
            if (status < 0) {
                return status;
            }
        }
    }
    return kConfigOk;
}

int32_t FindLineRun(const ConfigSection *section, int32_t start, int32_t *first, int32_t *last) {
    if (!section) {
        return 0;
    }
    int32_t count = RecordListCount(section->entries);
    for (int32_t position = start < 1 ? 1 : start; position <= count; ++position) {
        if (LinePartKind(ConfigSectionEntryAt(section, position)) != 1) {
            continue;
        }
        int32_t end = position;
        // Only the numbers count here, not their sequence or the names before them: Line1, Line3,
        // Line2 is one run, joined in list order. A second Line1 ends the run and begins another.
        while (end < count && LinePartKind(ConfigSectionEntryAt(section, end + 1)) == 2) {
            ++end;
        }
        *first = position;
        *last = end;
        return 1;
    }
    return 0;
}

ConfigStatus JoinLineRun(ConfigSection *section, int32_t first, int32_t last) {
    if (!section || first < 1 || last < first || last > RecordListCount(section->entries)) {
        return kConfigOk;
    }
    // Starts at 1 for the terminator: the values "ab" and "c" need 1 + 2 + 1 = 4 bytes.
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
    // Both blocks are obtained before the section is touched, so that a failure can leave it as it
    // was.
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
    // The old strings can go only now: the head's value was the first part joined, and its key
    // supplied the base name.
    HeapFree(head->value);
    HeapFree(head->key);
    head->value = value;
    head->key = key;
    // One move for the whole run: removing the parts one by one would make long runs quadratic.
    for (int32_t position = first + 1; position <= last; ++position) {
        // The list still holds these freed entries until the range is removed below, so nothing
        // may read them in between.
        ConfigEntryDestroy(ConfigSectionEntryAt(section, position));
    }
    RecordListRemoveRange(section->entries, first + 1, last);
    // The new key may stand anywhere in an order the entries were sorted in.
    section->entriesOrder = kConfigOrderNone;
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
    // The first marker decides, and its case matters. In "A Line Line2" it is followed by a blank
    // instead of digits, so that key is no line part.
    const char *marker = key ? strstr(key, kLineMarker) : nullptr;
    if (!marker) {
        return;
    }
    // sizeof counts the terminator, hence the - 1. For "Path Line12" the marker is at 4, the
    // digits start at 9, the value grows from 1 to 12 and the base length is 4.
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
        // Checked after each digit, so that a long row of digits cannot overflow the 64-bit value
        // either.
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
