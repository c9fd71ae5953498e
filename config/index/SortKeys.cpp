#include "config/index/SortKeys.h"

#include "config/base/Heap.h"
#include "config/base/_ConfigChars.h"
#include "config/document/ConfigEntry.h"
#include "config/document/ConfigNameOrder.h"
#include "config/document/ConfigSection.h"
#include "config/text/ConfigStrings.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr int kPrefixBytes = 8;

// Eight bytes of the name as the comparison sees them (the first eight, then the next eight of
// names that agree in those), big-endian and zero-padded, so that unequal prefixes order as the
// names do and only equal ones need the names themselves.
struct SortKey {
    uint64_t prefix;
    int32_t lineNumber;
    const void *record;
};

uint64_t PrefixByte(unsigned char byte, int index) {
    return static_cast<uint64_t>(byte) << (8 * (kPrefixBytes - 1 - index));
}

// strcmp's view: the raw bytes.
uint64_t BytesPrefix(const char *start) {
    uint64_t prefix = 0;
    for (int index = 0; index < kPrefixBytes && start[index] != '\0'; ++index) {
        prefix |= PrefixByte(static_cast<unsigned char>(start[index]), index);
    }
    return prefix;
}

// CompareConfigNames's view: without leading and trailing whitespace, upper-cased. Whitespace
// inside the name counts; whitespace with nothing behind it ends the name.
uint64_t NamesPrefix(const char *start) {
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

// The compared bytes from `offset` on, which the name must have (a chunk before it was full).
// Null names get prefix 0 like empty ones; the full comparison tells them apart.
uint64_t NamePrefix(int32_t caseSensitive, const char *name, size_t offset) {
    if (name == nullptr) {
        return 0;
    }
    return caseSensitive ? BytesPrefix(name + offset) : NamesPrefix(SkipWhitespace(name) + offset);
}

const char *NameOf(const ConfigSection *section) {
    return section->name;
}

const char *NameOf(const ConfigEntry *entry) {
    return entry->key;
}

int32_t CompareLines(const SortKey *a, const SortKey *b) {
    return (a->lineNumber > b->lineNumber ? 1 : 0) - (a->lineNumber < b->lineNumber ? 1 : 0);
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
    return order != 0 ? order : CompareLines(a, b);
}

template <typename Record> RecordComparator FullComparator(int32_t caseSensitive) {
    return caseSensitive ? CompareSortKeys<Record, 1> : CompareSortKeys<Record, 0>;
}

// The records and names lie scattered over the heap: asking for them some keys ahead lets the
// cache misses overlap instead of coming one after the other.
constexpr int32_t kRecordsAhead = 16;
constexpr int32_t kNamesAhead = 8;

template <typename Record> void Prefetch(const SortKey *keys, int32_t index, int32_t end) {
    if (index + kRecordsAhead < end) {
        __builtin_prefetch(keys[index + kRecordsAhead].record);
    }
    if (index + kNamesAhead < end) {
        __builtin_prefetch(NameOf(static_cast<const Record *>(keys[index + kNamesAhead].record)));
    }
}

// Prefix, then line: the order within one chunk of the names.
int32_t CompareChunks(const void *left, const void *right) {
    const auto *a = static_cast<const SortKey *>(left);
    const auto *b = static_cast<const SortKey *>(right);
    if (a->prefix != b->prefix) {
        return a->prefix < b->prefix ? -1 : 1;
    }
    return CompareLines(a, b);
}

// Names often share more than one chunk (CertificateFile_1 ... CertificateFile_N): a run of
// keys with equal prefixes is sorted again by the next chunk, up to this many chunks, before the
// names themselves are compared.
constexpr int kChunks = 4;

// Sorts keys that agree in the chunks before `chunk` (their prefixes hold chunk `chunk`) into
// the order of CompareSortKeys.
template <typename Record>
void SortKeyRange(SortKey *keys, int32_t count, int32_t caseSensitive, int chunk) {
    bool last = chunk + 1 == kChunks;
    SortRecords(keys, count, sizeof(SortKey),
                last ? FullComparator<Record>(caseSensitive) : CompareChunks);
    if (last) {
        return;
    }
    for (int32_t first = 0; first < count;) {
        int32_t end = first + 1;
        while (end < count && keys[end].prefix == keys[first].prefix) {
            ++end;
        }
        uint64_t prefix = keys[first].prefix;
        if (end - first < 2) {
            // One key: nothing to order.
        } else if (prefix == 0 && chunk == 0) {
            // Empty and null names: only the names tell them apart.
            SortRecords(keys + first, end - first, sizeof(SortKey),
                        FullComparator<Record>(caseSensitive));
        } else if ((prefix & 0xFF) != 0) {
            // Names that go on past this chunk; names that ended in it are equal and in line order.
            for (int32_t index = first; index < end; ++index) {
                Prefetch<Record>(keys, index, end);
                keys[index].prefix = NamePrefix(
                    caseSensitive, NameOf(static_cast<const Record *>(keys[index].record)),
                    static_cast<size_t>(chunk + 1) * kPrefixBytes);
            }
            SortKeyRange<Record>(keys + first, end - first, caseSensitive, chunk + 1);
        }
        first = end;
    }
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
        keys[index].record = stored;
    }
    for (int32_t index = 0; index < count; ++index) {
        Prefetch<Record>(keys, index, count);
        const auto *record = static_cast<const Record *>(keys[index].record);
        keys[index].prefix = NamePrefix(caseSensitive, NameOf(record), 0);
        keys[index].lineNumber = record->lineNumber;
    }
    SortKeyRange<Record>(keys, count, caseSensitive, 0);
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
