/*
 * Binary search over packed, ascending records that reports either a match or, as a negative
 * number, where the key would be inserted. Among equal records it may return any one.
 */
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
    // The complement keeps position 0 distinct from a match at 0. In 10, 20, 30, key 25 ends at
    // middle 2 with last < 0, giving ~2 = -3; key 35 gives ~3 = -4. Empty or null input gives ~0 =
    // -1.
    return ~(last > 0 ? middle + 1 : middle);
}
