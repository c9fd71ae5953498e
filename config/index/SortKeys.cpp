#include "config/index/SortKeys.h"

#include "config/base/Heap.h"
#include "config/base/_ConfigChars.h"
#include "config/document/ConfigEntry.h"
#include "config/document/ConfigNameOrder.h"
#include "config/document/ConfigSection.h"
#include "config/records/RecordSortCore.h"
#include "config/text/ConfigNameHash.h"
#include "config/text/ConfigStrings.h"

#include <cstddef>
#include <cstring>
#include <utility>

// A string sort over sixteen bytes at a time: the keys are sorted by the sixteen bytes of their
// names from some offset on; each run of equal bytes is then sorted by the next bytes in which its
// names differ, skipping what all of them share, so that names with a long start in common cost
// about as much as names that differ at once. The names themselves are never compared: a run
// whose bytes end the names holds equal names, which go in line order. A name is measured at
// most once, when its end matters, so that no depth looks ahead for the whitespace that ends it.
namespace {

constexpr size_t kWordBytes = 8;
constexpr size_t kPrefixBytes = 2 * kWordBytes;

// Sixteen bytes of the name as the comparison sees them, big-endian and zero-padded, so that
// unequal prefixes order as the names do. Names mostly differ within the first sixteen bytes
// they do not share: few runs need their names read again.
struct SortKey {
    uint64_t high;
    uint64_t low;
    // How many bytes of the name the comparison sees (kUnmeasured until that matters); once a
    // run holds equal names, their lines instead.
    size_t length;
    const void *record;
};

bool SamePrefix(const SortKey &a, const SortKey &b) {
    return a.high == b.high && a.low == b.low;
}

// The names ended within the prefix (it is zero-padded; no compared byte is zero).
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
    const char *start = caseSensitive ? name : SkipWhitespace(name);
    CountNameBytes(static_cast<size_t>(start - name));
    return start;
}

// How many bytes from the compared start the comparison sees: strcmp all of them,
// CompareConfigNames all but trailing whitespace, which ends the name.
size_t ComparedLength(int32_t caseSensitive, const char *start) {
    size_t length = strlen(start);
    CountNameBytes(length + 1);
    return caseSensitive ? length : TrimmedLength(start, length);
}

uint64_t PrefixByte(unsigned char byte, size_t index) {
    return static_cast<uint64_t>(byte) << (8 * (kWordBytes - 1 - index));
}

// Eight bytes at `at`, upper-cased unless caseSensitive, in memory order.
uint64_t LoadWord(int32_t caseSensitive, const char *at) {
    uint64_t word = 0;
    memcpy(&word, at, sizeof word);
    return caseSensitive ? word : ConfigToUpperWord(word);
}

// Eight compared bytes at `at`, of which `left` remain, upper-cased unless caseSensitive, as a
// number whose order is the bytes' order.
uint64_t WordAt(int32_t caseSensitive, const char *at, size_t left) {
    size_t count = left < kWordBytes ? left : kWordBytes;
    CountNameBytes(count);
    uint64_t word = 0;
    if (count == kWordBytes) {
        word = LoadWord(caseSensitive, at);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        word = __builtin_bswap64(word);
#endif
        return word;
    }
    for (size_t index = 0; index < count; ++index) {
        auto byte = static_cast<unsigned char>(at[index]);
        word |= PrefixByte(caseSensitive ? byte : ConfigToUpper(byte), index);
    }
    return word;
}

bool SameComparedByte(int32_t caseSensitive, char left, char right) {
    auto a = static_cast<unsigned char>(left);
    auto b = static_cast<unsigned char>(right);
    return a == b || (!caseSensitive && ConfigToUpper(a) == ConfigToUpper(b));
}

struct KeySpan {
    SortKey *keys;

    void Swap(size_t left, size_t right) const {
        SortKey key = keys[left];
        keys[left] = keys[right];
        keys[right] = key;
    }

    // Insertion sort moves a key a few places: a loop beats a call of memmove.
    void Insert(size_t from, size_t to) const {
        SortKey key = keys[from];
        for (size_t at = from; at > to; --at) {
            keys[at] = keys[at - 1];
        }
        keys[to] = key;
    }
};

struct PrefixOrder : KeySpan {
    bool Less(size_t left, size_t right) const {
        const SortKey &a = keys[left];
        const SortKey &b = keys[right];
        return a.high != b.high ? a.high < b.high : a.low < b.low;
    }
};

// Over keys whose `length` holds their lines.
struct LineOrder : KeySpan {
    bool Less(size_t left, size_t right) const { return keys[left].length < keys[right].length; }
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

// A name whose length is not measured yet: most names differ within their first bytes, and
// only the trailing whitespace of a name, or a start that names share, makes its end matter.
constexpr size_t kUnmeasured = SIZE_MAX;

void Measure(SortKey &key, int32_t caseSensitive, const char *start) {
    if (key.length == kUnmeasured) {
        key.length = ComparedLength(caseSensitive, start);
    }
}

// The prefix at `at` of a name not yet measured, byte by byte up to its NUL; false, with the
// name measured instead, at whitespace, which may begin the whitespace that ends it.
bool LoadUnmeasured(SortKey &key, int32_t caseSensitive, const char *start, const char *at) {
    uint64_t words[2] = {0, 0};
    size_t index = 0;
    for (; index < kPrefixBytes && at[index] != '\0'; ++index) {
        auto byte = static_cast<unsigned char>(at[index]);
        if (!caseSensitive && byte <= ' ' && IsConfigSpace(byte)) {
            CountNameBytes(index + 1);
            Measure(key, caseSensitive, start);
            return false;
        }
        words[index / kWordBytes] |=
            PrefixByte(caseSensitive ? byte : ConfigToUpper(byte), index % kWordBytes);
    }
    CountNameBytes(index < kPrefixBytes ? index + 1 : index);
    key.high = words[0];
    key.low = words[1];
    return true;
}

// Gives every key the prefix of its name's compared bytes from `offset` on, which every name of
// them has (null names, only at offset 0, get prefix 0 like empty ones).
template <typename Record>
void LoadPrefixes(SortKey *keys, size_t count, int32_t caseSensitive, size_t offset) {
    for (size_t index = 0; index < count; ++index) {
        Prefetch<Record>(keys, index, count);
        SortKey &key = keys[index];
        const char *name = NameOf<Record>(key);
        if (name == nullptr) {
            key.high = 0;
            key.low = 0;
            key.length = 0;
            continue;
        }
        const char *start = ComparedStart(caseSensitive, name);
        if (offset == 0) {
            key.length = kUnmeasured;
        }
        if (key.length == kUnmeasured &&
            LoadUnmeasured(key, caseSensitive, start, start + offset)) {
            continue;
        }
        size_t left = key.length > offset ? key.length - offset : 0;
        key.high = WordAt(caseSensitive, start + offset, left);
        key.low = left > kWordBytes
                      ? WordAt(caseSensitive, start + offset + kWordBytes, left - kWordBytes)
                      : 0;
    }
}

// How many compared bytes from `offset` on all of the names share, when their prefixes there
// are alike and go on (a prefix's worth or more); else 0. The bytes past the prefixes are read
// in blocks that double, each block from every name, so that a name that parts from the others
// late in a long shared start costs them no more than twice what they share: what is shared is
// never read again, and what is read past it is at most a block.
template <typename Record>
size_t SharedFrom(SortKey *keys, size_t count, int32_t caseSensitive, size_t offset) {
    for (size_t index = 0; index < count; ++index) {
        // Null names have prefix 0, which ends in itself.
        if (EndsInPrefix(keys[index]) || !SamePrefix(keys[index], keys[0])) {
            return 0;
        }
    }
    for (size_t index = 0; index < count; ++index) {
        Measure(keys[index], caseSensitive,
                ComparedStart(caseSensitive, NameOf<Record>(keys[index])));
    }
    const char *first = ComparedStart(caseSensitive, NameOf<Record>(keys[0])) + offset;
    const size_t firstLeft = keys[0].length - offset;
    size_t shared = kPrefixBytes;
    for (size_t block = kPrefixBytes;; block *= 2) {
        const size_t limit = shared + block < firstLeft ? shared + block : firstLeft;
        size_t reached = limit;
        for (size_t index = 1; index < count && reached > shared; ++index) {
            const char *at = ComparedStart(caseSensitive, NameOf<Record>(keys[index])) + offset;
            const size_t left = keys[index].length - offset;
            const size_t end = reached < left ? reached : left;
            size_t same = shared;
            while (same + kWordBytes <= end &&
                   LoadWord(caseSensitive, first + same) == LoadWord(caseSensitive, at + same)) {
                same += kWordBytes;
            }
            const size_t looked = same + kWordBytes < end ? same + kWordBytes : end;
            while (same < end && SameComparedByte(caseSensitive, first[same], at[same])) {
                ++same;
            }
            CountNameBytes(2 * (looked - shared));
            reached = same;
        }
        if (reached < shared + block) {
            return reached;
        }
        shared = reached;
    }
}

// Loads the prefixes from `offset` on, or from behind what all the names share there when that
// is a prefix's worth or more; returns the offset the prefixes were taken from.
template <typename Record>
size_t LoadDistinctPrefixes(SortKey *keys, size_t count, int32_t caseSensitive, size_t offset) {
    LoadPrefixes<Record>(keys, count, caseSensitive, offset);
    size_t shared = SharedFrom<Record>(keys, count, caseSensitive, offset);
    if (shared < kPrefixBytes) {
        return offset;
    }
    LoadPrefixes<Record>(keys, count, caseSensitive, offset + shared);
    return offset + shared;
}

// Keys of equal names go in line order; null names, which share prefix 0 with empty ones at the
// start, before all others. Each record is read once for its line.
template <typename Record> void SortEqualNames(SortKey *keys, size_t count, bool mayBeNull) {
    size_t nulls = 0;
    for (size_t index = 0; index < count; ++index) {
        const auto *record = static_cast<const Record *>(keys[index].record);
        // Lines ordered as unsigned numbers: the sign bit flipped keeps their order.
        keys[index].length = static_cast<uint32_t>(record->lineNumber) ^ 0x80000000u;
        if (mayBeNull && NameOf(record) == nullptr) {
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
