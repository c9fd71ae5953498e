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
    ConfigEntry *entry = nullptr;
    RecordListGet(wanted->list, &entry, position);
    return entry && CompareConfigKeys(wanted->caseSensitive, wanted->name, entry->key) == 0;
}

// Keys of different sections share one table: the section's address seeds their hash. A probe
// only ever checks positions in the wanted section's own list, so sections never mix.
uint32_t SectionSeed(const ConfigSection *section) {
    uintptr_t address = reinterpret_cast<uintptr_t>(section);
    return static_cast<uint32_t>(address) ^ static_cast<uint32_t>(address >> 16 >> 16);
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
    if (!index) {
        return FindSection(document, name);
    }
    if (!document || !name) {
        return nullptr;
    }
    ConfigSection *last = document->lastSection;
    if (last && CompareConfigKeys(index->caseSensitive, name, last->name) == 0) {
        return last;
    }
    Wanted wanted = {document->sections, name, index->caseSensitive};
    int32_t position = NameTableFind(index->sections, HashConfigName(name, wanted.caseSensitive, 0),
                                     SectionMatches, &wanted);
    if (position == 0) {
        return nullptr;
    }
    ConfigSection *section = nullptr;
    RecordListGet(document->sections, &section, position);
    document->lastSection = section;
    return section;
}

ConfigEntry *ConfigIndexFindEntry(const ConfigIndex *index, const ConfigSection *section,
                                  int32_t caseSensitive, const char *key) {
    if (!index || caseSensitive != index->caseSensitive) {
        return FindEntry(section, caseSensitive, key);
    }
    if (!section || !key) {
        return nullptr;
    }
    Wanted wanted = {section->entries, key, caseSensitive};
    uint32_t hash = HashConfigName(key, caseSensitive, SectionSeed(section));
    int32_t position = NameTableFind(index->entries, hash, EntryMatches, &wanted);
    if (position == 0) {
        return nullptr;
    }
    ConfigEntry *entry = nullptr;
    RecordListGet(section->entries, &entry, position);
    return entry;
}

int32_t ConfigIndexReserveSection(ConfigIndex *index) {
    return index ? NameTableReserve(index->sections) : 1;
}

int32_t ConfigIndexReserveEntry(ConfigIndex *index) {
    return index ? NameTableReserve(index->entries) : 1;
}

void ConfigIndexAddSection(ConfigIndex *index, const ConfigFile *document, int32_t position) {
    if (!index) {
        return;
    }
    ConfigSection *section = nullptr;
    RecordListGet(document->sections, &section, position);
    NameTableInsert(index->sections, HashConfigName(section->name, index->caseSensitive, 0),
                    position);
}

void ConfigIndexAddEntry(ConfigIndex *index, const ConfigSection *section, int32_t position) {
    if (!index) {
        return;
    }
    ConfigEntry *entry = nullptr;
    RecordListGet(section->entries, &entry, position);
    NameTableInsert(index->entries,
                    HashConfigName(entry->key, index->caseSensitive, SectionSeed(section)),
                    position);
}
