#include "config/index/SortKeys.h"

#include "config/base/Heap.h"
#include "config/base/_ConfigChars.h"
#include "config/document/ConfigEntry.h"
#include "config/document/ConfigNameOrder.h"
#include "config/document/ConfigSection.h"
#include "config/records/RecordSortCore.h"
#include "config/text/ConfigStrings.h"

#include <cstddef>
#include <cstring>
#include <utility>

// A string sort over sixteen bytes at a time: the keys are sorted by the sixteen bytes of their
// names from some offset on; each run of equal bytes is then sorted by the next bytes in which its
// names differ, skipping what all of them share, so that names with a long start in common cost
// about as much as names that differ at once. The names themselves are never compared: a run
// whose bytes end the names holds equal names, which go in line order.
namespace {

constexpr size_t kWordBytes = 8;
constexpr size_t kPrefixBytes = 2 * kWordBytes;

// Sixteen bytes of the name as the comparison sees them, big-endian and zero-padded, so that
// unequal prefixes order as the names do. Names mostly differ within the first sixteen bytes
// they do not share: few runs need their names read again.
struct SortKey {
    uint64_t high;
    uint64_t low;
    int32_t lineNumber;
    const void *record;
};

bool SamePrefix(const SortKey &a, const SortKey &b) {
    return a.high == b.high && a.low == b.low;
}

// The names ended within the prefix (it is zero-padded).
bool EndsInPrefix(const SortKey &key) {
    return (key.low & 0xFF) == 0;
}

const char *NameOf(const ConfigSection *section) {
    return section->name;
}

const char *NameOf(const ConfigEntry *entry) {
    return entry->key;
}

template <typename Record> const char *NameOf(const SortKey &key) {
    return NameOf(static_cast<const Record *>(key.record));
}

// Where the compared bytes of a name start: strcmp's view is the raw bytes, CompareConfigNames's
// starts at the first byte that is not whitespace.
const char *ComparedStart(int32_t caseSensitive, const char *name) {
    return caseSensitive ? name : SkipWhitespace(name);
}

uint64_t PrefixByte(unsigned char byte, size_t index) {
    return static_cast<uint64_t>(byte) << (8 * (kWordBytes - 1 - index));
}

// strcmp's view: the raw bytes.
uint64_t BytesPrefix(const char *at) {
    uint64_t prefix = 0;
    for (size_t index = 0; index < kWordBytes && at[index] != '\0'; ++index) {
        prefix |= PrefixByte(static_cast<unsigned char>(at[index]), index);
    }
    return prefix;
}

// CompareConfigNames's view: upper-cased; whitespace inside the name counts, whitespace with
// nothing behind it ends the name.
uint64_t NamesPrefix(const char *at) {
    uint64_t prefix = 0;
    for (size_t index = 0; index < kWordBytes && at[index] != '\0'; ++index) {
        auto byte = static_cast<unsigned char>(at[index]);
        // Whitespace lies at or below the blank: most bytes are told at once.
        if (byte <= ' ' && IsConfigSpace(byte) && *SkipWhitespace(at + index) == '\0') {
            break;
        }
        prefix |= PrefixByte(ConfigToUpper(byte), index);
    }
    return prefix;
}

// A byte of one name that the comparison sees alike in the other. Whitespace is left out where
// it may end the name, so that a shared start never takes in what the comparison ignores.
bool SameComparedByte(int32_t caseSensitive, char left, char right) {
    auto a = static_cast<unsigned char>(left);
    auto b = static_cast<unsigned char>(right);
    if (a <= ' ' && (a == '\0' || (!caseSensitive && IsConfigSpace(a)))) {
        return false;
    }
    return a == b || (!caseSensitive && ConfigToUpper(a) == ConfigToUpper(b));
}

struct KeySpan {
    SortKey *keys;

    void Swap(size_t left, size_t right) const {
        SortKey key = keys[left];
        keys[left] = keys[right];
        keys[right] = key;
    }
};

struct PrefixOrder : KeySpan {
    bool Less(size_t left, size_t right) const {
        const SortKey &a = keys[left];
        const SortKey &b = keys[right];
        return a.high != b.high ? a.high < b.high : a.low < b.low;
    }
};

struct LineOrder : KeySpan {
    bool Less(size_t left, size_t right) const {
        return keys[left].lineNumber < keys[right].lineNumber;
    }
};

// The records and names lie scattered over the heap: asking for them some keys ahead lets the
// cache misses overlap instead of coming one after the other.
constexpr size_t kRecordsAhead = 16;
constexpr size_t kNamesAhead = 8;

template <typename Record> void Prefetch(const SortKey *keys, size_t index, size_t end) {
    if (index + kRecordsAhead < end) {
        __builtin_prefetch(keys[index + kRecordsAhead].record);
    }
    if (index + kNamesAhead < end) {
        __builtin_prefetch(NameOf<Record>(keys[index + kNamesAhead]));
    }
}

// The eight compared bytes at `at`.
uint64_t WordAt(int32_t caseSensitive, const char *at) {
    return caseSensitive ? BytesPrefix(at) : NamesPrefix(at);
}

// Gives every key its line and the prefix of its name's compared bytes from `offset` on, which
// every name of them has (null names, only at offset 0, get prefix 0 like empty ones). Returns
// how many compared bytes from `offset` on all of the names share when that is a prefix's worth
// or more, else less than that: a run whose names go on and agree in their prefixes.
template <typename Record>
size_t LoadPrefixes(SortKey *keys, size_t count, int32_t caseSensitive, size_t offset) {
    const char *first = nullptr;
    size_t shared = SIZE_MAX;
    for (size_t index = 0; index < count; ++index) {
        Prefetch<Record>(keys, index, count);
        const auto *record = static_cast<const Record *>(keys[index].record);
        SortKey &key = keys[index];
        key.lineNumber = record->lineNumber;
        const char *name = NameOf(record);
        if (name == nullptr) {
            key.high = 0;
            key.low = 0;
            shared = 0;
            continue;
        }
        const char *at = ComparedStart(caseSensitive, name) + offset;
        key.high = WordAt(caseSensitive, at);
        key.low = (key.high & 0xFF) != 0 ? WordAt(caseSensitive, at + kWordBytes) : 0;
        if (index == 0) {
            first = at;
            shared = EndsInPrefix(key) ? 0 : SIZE_MAX;
            continue;
        }
        if (shared < kPrefixBytes || !SamePrefix(key, keys[0])) {
            shared = 0;
            continue;
        }
        // Both go on past their equal prefixes: what else they share is told byte by byte.
        size_t same = kPrefixBytes;
        while (same < shared && SameComparedByte(caseSensitive, first[same], at[same])) {
            ++same;
        }
        shared = same;
    }
    return first == nullptr || shared == SIZE_MAX ? 0 : shared;
}

// Loads the prefixes from `offset` on, or from behind what all the names share there when that
// is a prefix's worth or more; returns the offset the prefixes were taken from.
template <typename Record>
size_t LoadDistinctPrefixes(SortKey *keys, size_t count, int32_t caseSensitive, size_t offset) {
    size_t shared = LoadPrefixes<Record>(keys, count, caseSensitive, offset);
    if (shared < kPrefixBytes) {
        return offset;
    }
    (void)LoadPrefixes<Record>(keys, count, caseSensitive, offset + shared);
    return offset + shared;
}

// Keys of equal names go in line order; null names, which share prefix 0 with empty ones at the
// start, before all others.
template <typename Record> void SortEqualNames(SortKey *keys, size_t count, bool mayBeNull) {
    size_t nulls = 0;
    for (size_t index = 0; mayBeNull && index < count; ++index) {
        if (NameOf<Record>(keys[index]) == nullptr) {
            KeySpan{keys}.Swap(nulls, index);
            ++nulls;
        }
    }
    SortRecordSpan(LineOrder{{keys}}, nulls);
    SortRecordSpan(LineOrder{{keys + nulls}}, count - nulls);
}

// Sorts keys whose names agree in their compared bytes before `offset` and whose prefixes hold
// the bytes from there on. Runs of equal prefixes that go on are sorted by their next bytes: by
// recursion, except the largest, which the loop takes, so that every recursion at least halves
// the keys and the stack stays shallow.
template <typename Record>
void SortFrom(SortKey *keys, size_t count, int32_t caseSensitive, size_t offset) {
    for (;;) {
        SortRecordSpan(PrefixOrder{{keys}}, count);
        SortKey *largest = nullptr;
        size_t largestCount = 0;
        for (size_t first = 0; first < count;) {
            size_t end = first + 1;
            while (end < count && SamePrefix(keys[end], keys[first])) {
                ++end;
            }
            SortKey *run = keys + first;
            size_t runCount = end - first;
            first = end;
            if (runCount < 2) {
                continue;
            }
            if (EndsInPrefix(*run)) {
                // The names ended in these bytes: they are equal.
                SortEqualNames<Record>(run, runCount, offset == 0 && run->high == 0);
                continue;
            }
            if (runCount > largestCount) {
                std::swap(run, largest);
                std::swap(runCount, largestCount);
            }
            if (run != nullptr) {
                size_t next = kPrefixBytes + offset;
                SortFrom<Record>(run, runCount, caseSensitive,
                                 LoadDistinctPrefixes<Record>(run, runCount, caseSensitive, next));
            }
        }
        if (largest == nullptr) {
            return;
        }
        keys = largest;
        count = largestCount;
        offset = LoadDistinctPrefixes<Record>(keys, count, caseSensitive, offset + kPrefixBytes);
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
    auto n = static_cast<size_t>(count);
    for (size_t index = 0; index < n; ++index) {
        const void *stored = nullptr;
        memcpy(&stored, slots + index * sizeof stored, sizeof stored);
        keys[index].record = stored;
    }
    SortFrom<Record>(keys, n, caseSensitive,
                     LoadDistinctPrefixes<Record>(keys, n, caseSensitive, 0));
    for (size_t index = 0; index < n; ++index) {
        memcpy(slots + index * sizeof keys[index].record, &keys[index].record,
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
