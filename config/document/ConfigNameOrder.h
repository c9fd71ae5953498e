#pragma once

#include "config/records/RecordSearch.h"

#include <cstdint>

// Which comparison a list of sections or entries is known to be in order for. Reading a file
// fills the lists in file order (kConfigOrderNone); sorting records the comparison it used, so
// that a later search halves only a list whose order matches the comparison it searches with.
constexpr int32_t kConfigOrderNone = 0;
constexpr int32_t kConfigOrderNames = 1; // CompareConfigNames
constexpr int32_t kConfigOrderBytes = 2; // strcmp

// The order that a sort with this caseSensitive setting produces.
inline int32_t ConfigOrderFor(int32_t caseSensitive) {
    return caseSensitive ? kConfigOrderBytes : kConfigOrderNames;
}

// strcmp when caseSensitive is set, else CompareConfigNames; the wanted name comes first.
int32_t CompareConfigKeys(int32_t caseSensitive, const char *wanted, const char *stored);

// Comparators for RecordListFind and RecordListFindSorted: the key is the wanted name, the record
// holds a ConfigSection pointer (compared by name) or a ConfigEntry pointer (compared by key).
RecordComparator SectionNameComparator(int32_t caseSensitive);
RecordComparator EntryKeyComparator(int32_t caseSensitive);

// Comparators for RecordListSort: both arguments are records of the kind above. Records of
// equal names are ordered by their lineNumber, which keeps them in file order.
RecordComparator SectionOrderComparator(int32_t caseSensitive);
RecordComparator EntryOrderComparator(int32_t caseSensitive);
