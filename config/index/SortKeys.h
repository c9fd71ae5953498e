#pragma once

#include "config/records/RecordList.h"

#include <cstdint>

// Lists shorter than this are sorted in place: the keys would cost a heap block each.
constexpr int32_t kSortKeysMinCount = 32;

// Sorts a list of ConfigEntry pointers by key (SortEntryList) or of ConfigSection pointers by
// name (SortSectionList) into exactly the order of EntryOrderComparator or
// SectionOrderComparator. The sort runs over a transient array of keys that carry sixteen name
// bytes at a time, so that most comparisons touch neither record nor name, and reads each name's
// bytes a few times at most, however long a start the names share; when that array cannot be had
// (short list, no memory) the list is sorted in place with the same result.
// 1 when the keys were used, 0 when the list was sorted in place or holds nothing.
int32_t SortEntryList(RecordList *entries, int32_t caseSensitive);
int32_t SortSectionList(RecordList *sections, int32_t caseSensitive);
