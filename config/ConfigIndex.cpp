/*
 * Finds sections and entries by name through two hash tables once their lists outgrow
 * kConfigIndexShortList; shorter lists are left to FindSection and FindEntry. The tables are given
 * only a hash and a list position counted from 1, so a probe reads the name back through the list
 * and compares it. To add a record, reserve first, append it to its list, then call the matching
 * add function, which expects the list to hold the record already. Nothing here takes a position
 * out again, so the index is valid only while indexed records keep their positions and names, and
 * sections their addresses.
 */
#include "config/ConfigIndex.h"

#include "config/ConfigLookup.h"
#include "config/ConfigNameHash.h"
#include "config/ConfigNameOrder.h"
#include "config/Heap.h"

#include <cstddef>

namespace {

// What a probe compares a candidate position against: the wanted name in one list.
struct Wanted {
    const RecordList *list;
    const char *name;
    int32_t caseSensitive;
};

int32_t SectionMatches(const void *context, int32_t position) {
    const Wanted *wanted = static_cast<const Wanted *>(context);
    ConfigSection *section = nullptr;
    RecordListGet(wanted->list, &section, position);
    return section && CompareConfigKeys(wanted->caseSensitive, wanted->name, section->name) == 0;
}

int32_t EntryMatches(const void *context, int32_t position) {
    const Wanted *wanted = static_cast<const Wanted *>(context);
    // Starts as null because the table may offer the position of another section's entry, which
    // can lie past the end of this list; a position that yields no entry is no match.
    ConfigEntry *entry = nullptr;
    RecordListGet(wanted->list, &entry, position);
    return entry && CompareConfigKeys(wanted->caseSensitive, wanted->name, entry->key) == 0;
}

// Keys of different sections share one table: the section's address seeds their hash. A probe
// only ever checks positions in the wanted section's own list, so sections never mix.
uint32_t SectionSeed(const ConfigSection *section) {
    uintptr_t address = reinterpret_cast<uintptr_t>(section);
    // Two shifts by 16 instead of one by 32, which would be undefined where addresses have 32
    // bits; there the upper half is simply 0. Address 0x123456789 gives 0x23456789 ^ 1 =
    // 0x23456788.
    return static_cast<uint32_t>(address) ^ static_cast<uint32_t>(address >> 16 >> 16);
}

uint32_t SectionHash(const ConfigIndex *index, const RecordList *sections, int32_t position) {
    ConfigSection *section = nullptr;
    RecordListGet(sections, &section, position);
    return HashConfigName(section->name, index->caseSensitive, 0);
}

uint32_t EntryHash(const ConfigIndex *index, const ConfigSection *section, int32_t position) {
    ConfigEntry *entry = ConfigSectionEntryAt(section, position);
    return HashConfigName(entry->key, index->caseSensitive, SectionSeed(section));
}

// Positions that enter the table when a list of `count` records gets one more: none while it
// stays short, all of them when it outgrows that, else the new one.
uint32_t Arriving(int32_t count) {
    if (count < kConfigIndexShortList) {
        return 0;
    }
    // With a limit of 8, for example, the 8th record still adds nothing, the 9th brings in all 9,
    // and the 10th only itself.
    return count == kConfigIndexShortList ? static_cast<uint32_t>(count) + 1 : 1;
}

} // namespace

ConfigIndex *ConfigIndexCreate(int32_t caseSensitive) {
    ConfigIndex *index = static_cast<ConfigIndex *>(HeapCalloc(1, sizeof(ConfigIndex)));
    if (!index) {
        return nullptr;
    }
    index->caseSensitive = caseSensitive;
    index->sections = NameTableCreate();
    index->entries = NameTableCreate();
    // The zeroed index lets ConfigIndexDestroy clean up when just one of the tables was created.
    if (!index->sections || !index->entries) {
        ConfigIndexDestroy(index);
        return nullptr;
    }
    return index;
}

void ConfigIndexDestroy(ConfigIndex *index) {
    if (!index) {
        return;
    }
    NameTableDestroy(index->sections);
    NameTableDestroy(index->entries);
    HeapFree(index);
}

ConfigSection *ConfigIndexFindSection(const ConfigIndex *index, ConfigFile *document,
                                      const char *name) {
    if (!index || !document || RecordListCount(document->sections) <= kConfigIndexShortList) {
        return FindSection(document, name);
    }
    if (!name) {
        return nullptr;
    }
    ConfigSection *last = document->lastSection;
    // Repeated lookups of one section skip the hash. The shortcut must compare names by the same
    // case rule as the table, or the two paths could disagree.
    if (last && CompareConfigKeys(index->caseSensitive, name, last->name) == 0) {
        return last;
    }
    Wanted wanted = {document->sections, name, index->caseSensitive};
    int32_t position = NameTableFind(index->sections, HashConfigName(name, wanted.caseSensitive, 0),
                                     SectionMatches, &wanted);
    if (position == 0) {
        return nullptr;
    }
    ConfigSection *section = ConfigFileSectionAt(document, position);
    document->lastSection = section;
    return section;
}

ConfigEntry *ConfigIndexFindEntry(const ConfigIndex *index, const ConfigSection *section,
                                  int32_t caseSensitive, const char *key) {
    // The stored hashes were taken under the index's own case rule, so a lookup under the other
    // rule cannot use them.
    if (!index || caseSensitive != index->caseSensitive || !section ||
        RecordListCount(section->entries) <= kConfigIndexShortList) {
        return FindEntry(section, caseSensitive, key);
    }
    if (!key) {
        return nullptr;
    }
    Wanted wanted = {section->entries, key, caseSensitive};
    uint32_t hash = HashConfigName(key, caseSensitive, SectionSeed(section));
    int32_t position = NameTableFind(index->entries, hash, EntryMatches, &wanted);
    if (position == 0) {
        return nullptr;
    }
    ConfigEntry *entry = ConfigSectionEntryAt(section, position);
    return entry;
}

int32_t ConfigIndexReserveSection(ConfigIndex *index, const ConfigFile *document) {
    // Must run before the append, since Arriving takes the count without the new record. A missing
    // index needs no room and counts as success.
    return index ? NameTableReserve(index->sections, Arriving(RecordListCount(document->sections)))
                 : 1;
}

int32_t ConfigIndexReserveEntry(ConfigIndex *index, const ConfigSection *section) {
    return index ? NameTableReserve(index->entries, Arriving(RecordListCount(section->entries)))
                 : 1;
}

void ConfigIndexAddSection(ConfigIndex *index, const ConfigFile *document) {
    if (!index) {
        return;
    }
    int32_t count = RecordListCount(document->sections);
    // The count now includes the new record, hence count - 1. With a limit of 8, count 9 gives
    // positions 1 to 9, count 10 only position 10, and count 8 starts at 9, so the loop does not
    // run.
    for (int32_t position = count - static_cast<int32_t>(Arriving(count - 1)) + 1;
         position <= count; ++position) {
        NameTableInsert(index->sections, SectionHash(index, document->sections, position),
                        position);
    }
}

void ConfigIndexAddEntry(ConfigIndex *index, const ConfigSection *section) {
    if (!index) {
        return;
    }
    int32_t count = RecordListCount(section->entries);
    for (int32_t position = count - static_cast<int32_t>(Arriving(count - 1)) + 1;
         position <= count; ++position) {
        NameTableInsert(index->entries, EntryHash(index, section, position), position);
    }
}
