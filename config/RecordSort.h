#pragma once

#include "config/RecordSearch.h"

#include <cstdint>

// Sorts `count` records of `recordSize` bytes in place (the order of equal records is
// unspecified). A null comparator compares `recordSize` bytes as memcmp does. Allocates
// nothing, and stays within the records even when the comparator contradicts itself.
void SortRecords(void *first, int32_t count, uint32_t recordSize, RecordComparator compare);
