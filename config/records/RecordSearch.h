#pragma once

#include <cstdint>
#include <cstring>

// Orders two records: negative, zero or positive. For searches the first argument is the key
// that the caller passed and the second points at a record; for sorting both point at records.
using RecordComparator = int32_t (*)(const void *left, const void *right);

// compare(left, right); with no comparator, `recordSize` bytes of both as memcmp compares them.
// The record size travels with every call, so no comparison depends on state outside it.
inline int32_t ApplyRecordComparator(RecordComparator compare, uint32_t recordSize,
                                     const void *left, const void *right) {
    return compare != nullptr ? compare(left, right) : memcmp(left, right, recordSize);
}

// Binary search over `count` records of `recordSize` bytes that are in the comparator's order.
// A null comparator compares `recordSize` bytes as memcmp does. Returns the 0-based index of the
// first matching record, so that among equal records the one found never depends on what else
// is stored; or the complement of the index where the key would be inserted (-1 when there are
// no records).
int32_t SearchSortedRecords(const void *first, int32_t count, uint32_t recordSize, const void *key,
                            RecordComparator compare);
