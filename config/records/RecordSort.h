#pragma once

#include "config/records/RecordSearch.h"

#include <cstdint>

// Sorts `count` records of `recordSize` bytes in place with the sort of RecordSortCore.h: at
// most on the order of n log n comparisons; the order of equal records is unspecified (a
// comparator that must keep them in place breaks the tie itself). A null comparator compares
// `recordSize` bytes as memcmp does. Allocates nothing, and stays within the records even when
// the comparator contradicts itself. Returns how many records the last resort, a heapsort, had
// to order: 0 unless the pivot choice kept failing.
int32_t SortRecords(void *first, int32_t count, uint32_t recordSize, RecordComparator compare);
