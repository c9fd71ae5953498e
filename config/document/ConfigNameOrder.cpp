#include "config/document/ConfigNameOrder.h"

#include "config/base/_ConfigChars.h"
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

// Halving towards the first record whose name is not below `name`. The first and the last
// record are compared first, so that both bounds of the range are known from the start: every
// record between them agrees with the name as far as both do.
template <typename Record>
int32_t FindSorted(const RecordList *list, int32_t caseSensitive, const char *name) {
    int32_t count = RecordListCount(list);
    if (count == 0) {
        return 0;
    }
    auto nameAt = [list](int32_t index) {
        return NameOf(RecordAt<Record>(RecordListAt(list, index + 1)));
    };
    size_t below = 0;
    size_t above = 0;
    int32_t order = CompareConfigKeysFrom(caseSensitive, name, nameAt(0), 0, &below);
    if (order <= 0) {
        return order == 0 ? 1 : 0;
    }
    if (count == 1) {
        return 0;
    }
    order = CompareConfigKeysFrom(caseSensitive, name, nameAt(count - 1), 0, &above);
    if (order > 0) {
        return 0;
    }
    // Record low - 1 orders below the name, record high not (and is equal to it when
    // highMatches): once the range is empty, high is the first record that may match.
    int32_t low = 1;
    int32_t high = count - 1;
    bool highMatches = order == 0;
    while (low < high) {
        int32_t middle = low + (high - low) / 2;
        size_t agreed = 0;
        order = CompareConfigKeysFrom(caseSensitive, name, nameAt(middle),
                                      below < above ? below : above, &agreed);
        if (order > 0) {
            low = middle + 1;
            below = agreed;
        } else {
            high = middle;
            above = agreed;
            highMatches = order == 0;
        }
    }
    return highMatches ? high + 1 : 0;
}

} // namespace

int32_t CompareConfigKeysFrom(int32_t caseSensitive, const char *wanted, const char *stored,
                              size_t from, size_t *agreed) {
    CountNameComparison();
    *agreed = 0;
    if (!wanted || !stored) {
        return (wanted ? 1 : 0) - (stored ? 1 : 0);
    }
    if (!caseSensitive) {
        wanted = SkipWhitespace(wanted);
        stored = SkipWhitespace(stored);
    }
    size_t at = from;
    int32_t order = 0;
    for (;; ++at) {
        auto a = static_cast<unsigned char>(wanted[at]);
        auto b = static_cast<unsigned char>(stored[at]);
        if (a == b) {
            if (a == '\0') {
                break;
            }
            continue;
        }
        if (caseSensitive) {
            order = a < b ? -1 : 1;
            break;
        }
        a = ConfigToUpper(a);
        b = ConfigToUpper(b);
        if (a == b) {
            continue;
        }
        // A side with only whitespace left has ended, as CompareConfigNames has it.
        bool wantedEnded = *SkipWhitespace(wanted + at) == '\0';
        bool storedEnded = *SkipWhitespace(stored + at) == '\0';
        order = wantedEnded || storedEnded ? (wantedEnded ? 0 : 1) - (storedEnded ? 0 : 1)
                                           : (a < b ? -1 : 1);
        break;
    }
    CountNameBytes(2 * (at - from + 1));
    while (!caseSensitive && at > from &&
           IsConfigSpace(static_cast<unsigned char>(wanted[at - 1]))) {
        --at;
    }
    *agreed = at;
    return order;
}

int32_t FindSortedSection(const RecordList *sections, int32_t caseSensitive, const char *name) {
    return FindSorted<ConfigSection>(sections, caseSensitive, name);
}

int32_t FindSortedEntry(const RecordList *entries, int32_t caseSensitive, const char *name) {
    return FindSorted<ConfigEntry>(entries, caseSensitive, name);
}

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
