#include "config/records/RecordList.h"

#include <cstddef>
#include <cstring>

namespace {

// The bytes at the start of the list's block; the records follow directly.
struct RecordListHeader {
    uint32_t tag;
    uint32_t reserved1; // 10 at creation, never read
    uint32_t reserved2; // 4 at creation, never read
    int32_t capacity;
    uint32_t recordSize;
    int32_t count;
};

constexpr uint32_t kHeaderSize = sizeof(RecordListHeader);
static_assert(kHeaderSize == kRecordListHeaderSize, "the header's size as the header file says");

// The result points into the block, so it goes stale as soon as the block grows and moves. A
// released block has null data and gives null here.
RecordListHeader *HeaderOf(const RecordList *list) {
    if (list == nullptr || list->data == nullptr || list->size < kHeaderSize) {
        return nullptr;
    }
    return reinterpret_cast<RecordListHeader *>(list->data);
}

// Takes a 0-based index and does not check it; index == count is the slot the next append fills.
// The product is formed in size_t, and with 8-byte records index 2 lies at byte 24 + 16 = 40.
unsigned char *RecordAt(const RecordList *list, const RecordListHeader *header, int32_t index) {
    return list->data + kHeaderSize + static_cast<size_t>(index) * header->recordSize;
}

// Maps a caller's position to 1..count, or 0 when it selects nothing.
int32_t MapPosition(int32_t count, int32_t position) {
    // With 3 records, -1 gives 1, 0 gives 3, 2 stays 2, and 4 or -2 give 0. An empty list must
    // leave here, or -1 would select a record that does not exist.
    if (count < 1) {
        return 0;
    }
    if (position == -1) {
        return 1;
    }
    if (position == 0) {
        return count;
    }
    return (position >= 1 && position <= count) ? position : 0;
}

// Needs a block of at least kHeaderSize bytes, since the result of HeaderOf is used unchecked.
void WriteHeader(RecordList *list, uint32_t recordSize) {
    RecordListHeader *header = HeaderOf(list);
    header->tag = kRecordListTag;
    header->reserved1 = 10;
    header->reserved2 = 4;
    header->capacity = 0;
    header->recordSize = recordSize;
    header->count = 0;
}

} // namespace

RecordList *RecordListCreate() {
    return RecordListCreateWithSize(sizeof(void *));
}

RecordList *RecordListCreateWithSize(uint32_t recordSize) {
    if (recordSize == 0) {
        return nullptr;
    }
    RecordList *list = ByteBlockCreate(kHeaderSize);
    if (list != nullptr) {
        WriteHeader(list, recordSize);
    }
    return list;
}

void RecordListInitBehind(RecordList *list, uint32_t room) {
    // The room only raises the block's allocated bytes; the list's capacity still starts at 0.
    // With 8-byte pointers and room 4, 56 bytes stand ready, so the first four appends stay behind
    // the handle and the fifth moves the data to the heap.
    ByteBlockInitBehind(list, kHeaderSize, kHeaderSize + room * sizeof(void *));
    WriteHeader(list, sizeof(void *));
}

void RecordListRelease(RecordList *list) {
    ByteBlockRelease(list);
}

void RecordListDestroy(RecordList *list) {
    ByteBlockDestroy(list);
}

void RecordListDestroyObjects(RecordList *list, void (*destroy)(void *object)) {
    RecordListHeader *header = HeaderOf(list);
    // Records of another size cannot be read as pointers.
    if (header == nullptr || header->recordSize != sizeof(void *)) {
        return;
    }
    for (int32_t index = 0; index < header->count; ++index) {
        // Null records are passed to destroy as well. The header pointer is kept across the calls,
        // so destroy must not append to this list.
        void *object = nullptr;
        memcpy(&object, RecordAt(list, header, index), sizeof object);
        destroy(object);
    }
    header->count = 0;
}

int32_t RecordListCount(const RecordList *list) {
    const RecordListHeader *header = HeaderOf(list);
    return header != nullptr ? header->count : 0;
}

uint32_t RecordListRecordSize(const RecordList *list) {
    const RecordListHeader *header = HeaderOf(list);
    return header != nullptr ? header->recordSize : 0;
}

int32_t RecordListAppend(RecordList *list, const void *record) {
    RecordListHeader *header = HeaderOf(list);
    if (header == nullptr || header->count < 0) {
        return 0;
    }
    if (header->count >= header->capacity) {
        // A list whose block cannot grow past kByteBlockMaxSize stays full.
        if (header->capacity < 0 || header->capacity == INT32_MAX) {
            return 0;
        }
        uint64_t bytes = kHeaderSize + (static_cast<uint64_t>(header->capacity) + 1) *
                                           static_cast<uint64_t>(header->recordSize);
        if (bytes > kByteBlockMaxSize) {
            return 0;
        }
        // The block keeps room ahead of its own; the list's capacity and the block's size still
        // grow by exactly one record.
        if (!ByteBlockGrow(list, static_cast<uint32_t>(bytes))) {
            return 0;
        }
        header = HeaderOf(list);
        header->capacity += 1;
    }
    unsigned char *slot = RecordAt(list, header, header->count);
    if (record != nullptr) {
        memcpy(slot, record, header->recordSize);
    } else {
        memset(slot, 0, header->recordSize);
    }
    header->count += 1;
    return 1;
}

void RecordListGet(const RecordList *list, void *destination, int32_t position) {
    const RecordListHeader *header = HeaderOf(list);
    if (header == nullptr || destination == nullptr) {
        return;
    }
    int32_t mapped = MapPosition(header->count, position);
    if (mapped != 0) {
        memcpy(destination, RecordAt(list, header, mapped - 1), header->recordSize);
    }
}

void RecordListRemove(RecordList *list, void *destination, int32_t position) {
    RecordListHeader *header = HeaderOf(list);
    if (header == nullptr) {
        return;
    }
    int32_t mapped = MapPosition(header->count, position);
    if (mapped == 0) {
        return;
    }
    unsigned char *record = RecordAt(list, header, mapped - 1);
    if (destination != nullptr) {
        memcpy(destination, record, header->recordSize);
    }
    // mapped is 1-based, so count - mapped records follow: removing position 2 of 5 moves three
    // down. The ranges can overlap, hence memmove; for the last record the length is 0.
    size_t behind = static_cast<size_t>(header->count - mapped) * header->recordSize;
    memmove(record, record + header->recordSize, behind);
    header->count -= 1;
}

void RecordListRemoveRange(RecordList *list, int32_t first, int32_t last) {
    RecordListHeader *header = HeaderOf(list);
    // Positions are taken literally here: -1 and 0 are no shorthand and select nothing.
    if (header == nullptr || first < 1 || last < first || last > header->count) {
        return;
    }
    size_t behind = static_cast<size_t>(header->count - last) * header->recordSize;
    // Removing 3..5 of 10 moves the five records from index 5 to index 2 and leaves a count of 7.
    memmove(RecordAt(list, header, first - 1), RecordAt(list, header, last), behind);
    header->count -= last - first + 1;
}

void *RecordListAt(const RecordList *list, int32_t position) {
    const RecordListHeader *header = HeaderOf(list);
    if (header == nullptr) {
        return nullptr;
    }
    int32_t mapped = MapPosition(header->count, position);
    // The pointer names a slot, not a record: a removal ahead of it or a sort can put another
    // record there.
    return mapped != 0 ? RecordAt(list, header, mapped - 1) : nullptr;
}

int32_t RecordListFind(const RecordList *list, const void *key, RecordComparator compare) {
    const RecordListHeader *header = HeaderOf(list);
    if (header == nullptr || key == nullptr) {
        return 0;
    }
    for (int32_t index = 0; index < header->count; ++index) {
        // The key goes first, as RecordComparator expects for searches. In a list of pointers the
        // second argument is the address of the stored pointer, not the object.
        if (ApplyRecordComparator(compare, header->recordSize, key,
                                  RecordAt(list, header, index)) == 0) {
            return index + 1;
        }
    }
    return 0;
}

int32_t RecordListFindSorted(const RecordList *list, const void *key, RecordComparator compare) {
    const RecordListHeader *header = HeaderOf(list);
    if (header == nullptr || key == nullptr) {
        return 0;
    }
    int32_t index = SearchSortedRecords(RecordAt(list, header, 0), header->count,
                                        header->recordSize, key, compare);
    // A miss comes back as the complement of the insertion index, which is negative, and becomes
    // 0; a match at index 0 becomes position 1.
    return index >= 0 ? index + 1 : 0;
}

int32_t RecordListInStrictOrder(const RecordList *list, RecordComparator compare) {
    const RecordListHeader *header = HeaderOf(list);
    if (header == nullptr) {
        return 1;
    }
    for (int32_t index = 1; index < header->count; ++index) {
        // Equal neighbours fail as well, because an unstable sort could swap them. Comparing
        // neighbours is enough as long as the comparator is transitive.
        if (ApplyRecordComparator(compare, header->recordSize, RecordAt(list, header, index - 1),
                                  RecordAt(list, header, index)) >= 0) {
            return 0;
        }
    }
    return 1;
}

void RecordListSort(RecordList *list, RecordComparator compare) {
    RecordListHeader *header = HeaderOf(list);
    if (header == nullptr || header->count < 1) {
        return;
    }
    // Only the slots in use are sorted; spare capacity behind them stays out.
    SortRecords(RecordAt(list, header, 0), header->count, header->recordSize, compare);
}
