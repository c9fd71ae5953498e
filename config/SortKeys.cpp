#include "config/SortKeys.h"

#include "config/ConfigEntry.h"
#include "config/ConfigNameOrder.h"
#include "config/ConfigSection.h"
#include "config/ConfigStrings.h"
#include "config/Heap.h"
#include "config/_ConfigChars.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr int kPrefixBytes = 8;

// The first bytes of the name as the comparison sees them, big-endian and zero-padded, so that
// unequal prefixes order as the names do and only equal ones need the names themselves.
struct SortKey {
    uint64_t prefix;
    int32_t lineNumber;
    const void *record;
};

uint64_t PrefixByte(unsigned char byte, int index) {
    return static_cast<uint64_t>(byte) << (8 * (kPrefixBytes - 1 - index));
}

// strcmp's view: the raw bytes.
uint64_t BytesPrefix(const char *name) {
    uint64_t prefix = 0;
    for (int index = 0; index < kPrefixBytes && name[index] != '\0'; ++index) {
        prefix |= PrefixByte(static_cast<unsigned char>(name[index]), index);
    }
    return prefix;
}

// CompareConfigNames's view: without leading and trailing whitespace, upper-cased. Whitespace
// inside the name counts; whitespace with nothing behind it ends the name.
uint64_t NamesPrefix(const char *name) {
    const char *start = SkipWhitespace(name);
    uint64_t prefix = 0;
    for (int index = 0; index < kPrefixBytes && start[index] != '\0'; ++index) {
        auto byte = static_cast<unsigned char>(start[index]);
        if (IsConfigSpace(byte) && *SkipWhitespace(start + index) == '\0') {
            break;
        }
        prefix |= PrefixByte(ConfigToUpper(byte), index);
    }
    return prefix;
}

// Null names get prefix 0 like empty ones; the full comparison tells them apart.
uint64_t NamePrefix(int32_t caseSensitive, const char *name) {
    if (name == nullptr) {
        return 0;
    }
    return caseSensitive ? BytesPrefix(name) : NamesPrefix(name);
}

const char *NameOf(const ConfigSection *section) {
    return section->name;
}

const char *NameOf(const ConfigEntry *entry) {
    return entry->key;
}

// Prefix, then the full names, then the line: the order of the list's order comparator.
template <typename Record, int32_t kCaseSensitive>
int32_t CompareSortKeys(const void *left, const void *right) {
    const auto *a = static_cast<const SortKey *>(left);
    const auto *b = static_cast<const SortKey *>(right);
    if (a->prefix != b->prefix) {
        return a->prefix < b->prefix ? -1 : 1;
    }
    int32_t order =
        CompareConfigKeys(kCaseSensitive, NameOf(static_cast<const Record *>(a->record)),
                          NameOf(static_cast<const Record *>(b->record)));
    if (order != 0) {
        return order;
    }
    return (a->lineNumber > b->lineNumber ? 1 : 0) - (a->lineNumber < b->lineNumber ? 1 : 0);
}

template <typename Record> int32_t SortThroughKeys(RecordList *list, int32_t caseSensitive) {
    int32_t count = RecordListCount(list);
    if (count < kSortKeysMinCount || RecordListRecordSize(list) != sizeof(void *) ||
        static_cast<size_t>(count) > SIZE_MAX / sizeof(SortKey)) {
        return 0;
    }
    auto *keys = static_cast<SortKey *>(HeapMalloc(static_cast<size_t>(count) * sizeof(SortKey)));
    if (keys == nullptr) {
        return 0;
    }
    // The list's slots need not be aligned for a pointer: records are copied in and out.
    auto *slots = static_cast<unsigned char *>(RecordListAt(list, 1));
    for (int32_t index = 0; index < count; ++index) {
        const void *stored = nullptr;
        memcpy(&stored, slots + static_cast<size_t>(index) * sizeof stored, sizeof stored);
        const auto *record = static_cast<const Record *>(stored);
        keys[index].prefix = NamePrefix(caseSensitive, NameOf(record));
        keys[index].lineNumber = record->lineNumber;
        keys[index].record = record;
    }
    SortRecords(keys, count, sizeof(SortKey),
                caseSensitive ? CompareSortKeys<Record, 1> : CompareSortKeys<Record, 0>);
    for (int32_t index = 0; index < count; ++index) {
        memcpy(slots + static_cast<size_t>(index) * sizeof keys[index].record, &keys[index].record,
               sizeof keys[index].record);
    }
    HeapFree(keys);
    return 1;
}

} // namespace

int32_t SortEntryList(RecordList *entries, int32_t caseSensitive) {
    if (SortThroughKeys<ConfigEntry>(entries, caseSensitive)) {
        return 1;
    }
    RecordListSort(entries, EntryOrderComparator(caseSensitive));
    return 0;
}

int32_t SortSectionList(RecordList *sections, int32_t caseSensitive) {
    if (SortThroughKeys<ConfigSection>(sections, caseSensitive)) {
        return 1;
    }
    RecordListSort(sections, SectionOrderComparator(caseSensitive));
    return 0;
}
