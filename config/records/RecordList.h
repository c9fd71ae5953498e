#pragma once

#include "config/records/ByteBlock.h"
#include "config/records/RecordSearch.h"
#include "config/records/RecordSort.h"

#include <cstdint>

// A growable array of fixed-size records kept in one ByteBlock behind a header (tag "LIST",
// two reserved words, capacity, record size, count). The reader's lists hold object pointers;
// the list never owns what they point to.
using RecordList = ByteBlock;

constexpr uint32_t kRecordListTag = 0x4C495354;

// An empty list of pointer-sized records, or null when memory runs out.
RecordList *RecordListCreate();

// An empty list of `recordSize`-byte records (0 is refused), or null.
RecordList *RecordListCreateWithSize(uint32_t recordSize);

// Bytes of a list's header, ahead of its records.
constexpr uint32_t kRecordListHeaderSize = 24;

// Makes `list`, a handle inside a heap block of its owner's, an empty list of pointer-sized
// records in the kRecordListHeaderSize + room * sizeof(void *) bytes that stand right behind the
// handle there (see ByteBlockInitBehind): the first `room` records need no heap block.
void RecordListInitBehind(RecordList *list, uint32_t room);

// Frees the block of a list made by RecordListInitBehind, not what the records point to.
void RecordListRelease(RecordList *list);

// Frees the block and the handle, not what the records point to. Accepts null.
void RecordListDestroy(RecordList *list);

// For a list of pointers to objects that it owns: destroys each object with `destroy` (given the
// pointer), in list order, and empties the list; its capacity is kept. Nothing for null or a
// list of records of another size.
void RecordListDestroyObjects(RecordList *list, void (*destroy)(void *object));

// Number of records in use; 0 for a null list.
int32_t RecordListCount(const RecordList *list);

// Bytes per record; 0 for a null list.
uint32_t RecordListRecordSize(const RecordList *list);

// Appends a copy of one record (zero bytes for a null record), growing by exactly one slot when
// full (capacity and block size; the heap block under it keeps a reserve, see ByteBlockGrow).
// 1 when appended; 0 when not (null list, no memory, size limit), the list unchanged.
int32_t RecordListAppend(RecordList *list, const void *record);

// Positions: -1 is the first record, 0 the last, 1..count that record; anything else selects
// nothing.

// Copies the record at `position` to `destination`; leaves it untouched when nothing matches.
void RecordListGet(const RecordList *list, void *destination, int32_t position);

// Removes the record at `position`, first copying it to `destination` when that is not null.
// Capacity is kept.
void RecordListRemove(RecordList *list, void *destination, int32_t position);

// Removes the records at 1-based positions first..last with one move of the records behind them;
// nothing unless 1 <= first <= last <= count. Capacity is kept.
void RecordListRemoveRange(RecordList *list, int32_t first, int32_t last);

// The record at `position` inside the block, or null. Valid until the next append.
void *RecordListAt(const RecordList *list, int32_t position);

// 1-based position of the first record for which compare(key, record) is 0, or 0. A null
// comparator compares the list's record size of bytes.
int32_t RecordListFind(const RecordList *list, const void *key, RecordComparator compare);

// Like RecordListFind over a list in the comparator's order, by halving: of equal records the
// first in the list is found, whatever else the list holds.
int32_t RecordListFindSorted(const RecordList *list, const void *key, RecordComparator compare);

// 1 when every record orders strictly before the next by the comparator (memcmp of the record
// size when null), so that a sort would move none: a list of fewer than two records is in order.
// 0 otherwise, found at the first pair out of order.
int32_t RecordListInStrictOrder(const RecordList *list, RecordComparator compare);

// Sorts the records in place with the comparator (memcmp of the record size when null). The sort
// itself may reorder equal records; the reader's comparators break ties by line number, so its
// lists keep equal names in file order.
void RecordListSort(RecordList *list, RecordComparator compare);
