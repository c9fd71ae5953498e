#include "config/RecordSearch.h"

#include <cstddef>
#include <cstring>

namespace {

// The record size travels with every call, so no comparison depends on state outside it.
int32_t CompareRecords(RecordComparator compare, uint32_t recordSize, const void *left,
                       const void *right) {
    if (compare != nullptr) {
        return compare(left, right);
    }
    return memcmp(left, right, recordSize);
}

void SwapRecords(unsigned char *left, unsigned char *right, uint32_t recordSize) {
    for (uint32_t i = 0; i < recordSize; ++i) {
        unsigned char byte = left[i];
        left[i] = right[i];
        right[i] = byte;
    }
}

// Moves the record at `root` down until the heap of the first `end` records is in order again.
void SiftDown(unsigned char *first, size_t root, size_t end, uint32_t recordSize,
              RecordComparator compare) {
    for (;;) {
        size_t child = 2 * root + 1;
        if (child >= end) {
            return;
        }
        unsigned char *larger = first + child * recordSize;
        if (child + 1 < end &&
            CompareRecords(compare, recordSize, larger, larger + recordSize) < 0) {
            ++child;
            larger += recordSize;
        }
        unsigned char *top = first + root * recordSize;
        if (CompareRecords(compare, recordSize, top, larger) >= 0) {
            return;
        }
        SwapRecords(top, larger, recordSize);
        root = child;
    }
}

} // namespace

int32_t SearchSortedRecords(const void *first, int32_t count, uint32_t recordSize, const void *key,
                            RecordComparator compare) {
    const unsigned char *records = static_cast<const unsigned char *>(first);
    int32_t low = 0;
    int32_t high = count - 1;
    int32_t middle = 0;
    int32_t last = -1;
    if (records == nullptr || key == nullptr) {
        high = -1;
    }
    while (low <= high) {
        middle = low + (high - low) / 2;
        last = CompareRecords(compare, recordSize, key,
                              records + static_cast<size_t>(middle) * recordSize);
        if (last == 0) {
            return middle;
        }
        if (last < 0) {
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    return ~(last > 0 ? middle + 1 : middle);
}

void SortRecords(void *first, int32_t count, uint32_t recordSize, RecordComparator compare) {
    // A heapsort: in place, no allocation, and the comparator needs no context beyond the call.
    unsigned char *records = static_cast<unsigned char *>(first);
    if (records == nullptr || count < 2 || recordSize == 0) {
        return;
    }
    size_t n = static_cast<size_t>(count);
    for (size_t start = n / 2; start > 0; --start) {
        SiftDown(records, start - 1, n, recordSize, compare);
    }
    for (size_t end = n - 1; end > 0; --end) {
        SwapRecords(records, records + end * recordSize, recordSize);
        SiftDown(records, 0, end, recordSize, compare);
    }
}
