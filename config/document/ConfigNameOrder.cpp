#include "config/document/ConfigNameOrder.h"

#include "config/document/ConfigEntry.h"
#include "config/document/ConfigSection.h"
#include "config/text/ConfigNameHash.h"
#include "config/text/ConfigStrings.h"

#include <cstring>

namespace {

const char *NameOf(const ConfigSection *section) {
    return section->name;
}

const char *NameOf(const ConfigEntry *entry) {
    return entry->key;
}

// Records are copied out: the list's slots need not be aligned for a pointer.
template <typename Record> const Record *RecordAt(const void *slot) {
    const void *record = nullptr;
    memcpy(&record, slot, sizeof record);
    return static_cast<const Record *>(record);
}

template <typename Record, int32_t kCaseSensitive>
int32_t CompareWanted(const void *wanted, const void *slot) {
    return CompareConfigKeys(kCaseSensitive, static_cast<const char *>(wanted),
                             NameOf(RecordAt<Record>(slot)));
}

// Equal names keep the order of their lines, which is file order: a list is filled in file order
// and every stored section and entry carries the line that made it (repeated names are only
// stored separately when they are not merged, and then each keeps its own line). A search that
// finds the first of equal names then answers the same whatever other names are stored.
template <typename Record, int32_t kCaseSensitive>
int32_t CompareRecords(const void *left, const void *right) {
    const Record *a = RecordAt<Record>(left);
    const Record *b = RecordAt<Record>(right);
    int32_t order = CompareConfigKeys(kCaseSensitive, NameOf(a), NameOf(b));
    if (order != 0) {
        return order;
    }
    return (a->lineNumber > b->lineNumber ? 1 : 0) - (a->lineNumber < b->lineNumber ? 1 : 0);
}

} // namespace

int32_t CompareConfigKeys(int32_t caseSensitive, const char *wanted, const char *stored) {
    CountNameComparison();
    if (!caseSensitive) {
        return CompareConfigNames(wanted, stored);
    }
    if (!wanted || !stored) {
        return (wanted ? 1 : 0) - (stored ? 1 : 0);
    }
    return strcmp(wanted, stored);
}

RecordComparator SectionNameComparator(int32_t caseSensitive) {
    return caseSensitive ? CompareWanted<ConfigSection, 1> : CompareWanted<ConfigSection, 0>;
}

RecordComparator EntryKeyComparator(int32_t caseSensitive) {
    return caseSensitive ? CompareWanted<ConfigEntry, 1> : CompareWanted<ConfigEntry, 0>;
}

RecordComparator SectionOrderComparator(int32_t caseSensitive) {
    return caseSensitive ? CompareRecords<ConfigSection, 1> : CompareRecords<ConfigSection, 0>;
}

RecordComparator EntryOrderComparator(int32_t caseSensitive) {
    return caseSensitive ? CompareRecords<ConfigEntry, 1> : CompareRecords<ConfigEntry, 0>;
}
