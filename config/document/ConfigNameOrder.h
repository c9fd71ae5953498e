#pragma once

#include "config/records/RecordList.h"
#include "config/records/RecordSearch.h"

#include <cstddef>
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

// CompareConfigKeys read from compared byte `from` on (behind leading whitespace, when case is
// folded): the bytes before it must be known to agree. *agreed gets how far the names agree, up
// to the last byte of that which is no whitespace: a name of the folded order cannot shed such
// a byte, so every name that orders between two names agrees with both that far.
int32_t CompareConfigKeysFrom(int32_t caseSensitive, const char *wanted, const char *stored,
                              size_t from, size_t *agreed);

// 1-based position of the first section (by name) or entry (by key) of a list in the order of
// `caseSensitive` whose name compares equal to `name`, or 0. By halving, each comparison read
// from where the name is known to agree with both records that bound the range: a start that
// the names share is read a few times, not at every step.
int32_t FindSortedSection(const RecordList *sections, int32_t caseSensitive, const char *name);
int32_t FindSortedEntry(const RecordList *entries, int32_t caseSensitive, const char *name);

// Comparators for RecordListFind and RecordListFindSorted: the key is the wanted name, the record
// holds a ConfigSection pointer (compared by name) or a ConfigEntry pointer (compared by key).
RecordComparator SectionNameComparator(int32_t caseSensitive);
RecordComparator EntryKeyComparator(int32_t caseSensitive);

// Comparators for RecordListSort: both arguments are records of the kind above. Records of
// equal names are ordered by their lineNumber, which keeps them in file order.
RecordComparator SectionOrderComparator(int32_t caseSensitive);
RecordComparator EntryOrderComparator(int32_t caseSensitive);
