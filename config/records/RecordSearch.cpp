#include "config/records/RecordSearch.h"

#include <cstddef>

int32_t SearchSortedRecords(const void *first, int32_t count, uint32_t recordSize, const void *key,
                            RecordComparator compare) {
    const unsigned char *records = static_cast<const unsigned char *>(first);
    if (records == nullptr || key == nullptr || count < 0) {
        count = 0;
    }
    // Halving over [low, high) towards the first record that is not below the key; a match does
    // not end the search, the first of several equal records lies at or before it.
    int32_t low = 0;
    int32_t high = count;
    int32_t match = -1;
    while (low < high) {
        int32_t middle = low + (high - low) / 2;
        int32_t last = ApplyRecordComparator(compare, recordSize, key,
                                             records + static_cast<size_t>(middle) * recordSize);
        if (last > 0) {
            low = middle + 1;
        } else {
            if (last == 0) {
                match = middle;
            }
            high = middle;
        }
    }
    return match >= 0 ? match : ~low;
}
