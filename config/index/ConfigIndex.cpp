#include "config/index/ConfigIndex.h"

#include "config/document/ConfigLookup.h"
#include "config/text/ConfigNameHash.h"

#include <cstddef>

namespace {

// Keys of different sections share one table, grouped by their section's address.
uintptr_t SectionGroup(const ConfigSection *section) {
    return reinterpret_cast<uintptr_t>(section);
}

// The sections, all of one document, are their own group.
uintptr_t DocumentGroup(const ConfigFile *document) {
    return reinterpret_cast<uintptr_t>(document);
}

const char *SectionNameAt(uintptr_t document, int32_t position) {
    const ConfigSection *section =
        ConfigFileSectionAt(reinterpret_cast<const ConfigFile *>(document), position);
    return section ? section->name : nullptr;
}

// One key in many sections must not make all of them point to one slot: each section's keys
// hash with the section's own spread of the name's hash (its address, mixed, which varies like
// the key from load to load).
uint32_t SectionSpread(const ConfigSection *section) {
    auto mixed = static_cast<uint64_t>(SectionGroup(section));
    mixed ^= mixed >> 33;
    mixed *= 0xC4CEB9FE1A85EC53u;
    mixed ^= mixed >> 29;
    return static_cast<uint32_t>(mixed ^ (mixed >> 32));
}

uint32_t HashOnce(ConfigIndex *index, ConfigIndexName *name, uint32_t spread) {
    if (!name->hashed) {
        name->hash =
            HashConfigName(name->text, index->caseSensitive, ConfigIndexKey(index)) ^ spread;
        name->hashed = 1;
    }
    return name->hash;
}

// Positions that enter the table when a list of `count` records gets one more: none while it
// stays short, all of them when it outgrows that, else the new one.
uint32_t Arriving(int32_t count) {
    if (count < kConfigIndexShortList) {
        return 0;
    }
    return count == kConfigIndexShortList ? static_cast<uint32_t>(count) + 1 : 1;
}

// Records the names that enter the table now that the list `group` holds `count` records, the
// newest of them `newest`: its hash is the one its probe computed, the others' are fresh.
void AddArriving(ConfigIndex *index, NameTable *table, uintptr_t group, int32_t count,
                 uint32_t spread, const ConfigIndexName *newest) {
    for (int32_t position = count - static_cast<int32_t>(Arriving(count - 1)) + 1;
         position <= count; ++position) {
        if (position == count && newest && newest->hashed) {
            NameTableInsert(table, newest->hash, group, nullptr, position);
            continue;
        }
        const char *stored = table->nameAt(group, position);
        uint32_t hash = HashConfigName(stored, index->caseSensitive, ConfigIndexKey(index));
        NameTableInsert(table, hash ^ spread, group, stored, position);
    }
}

} // namespace

const char *ConfigIndexKeyAt(uintptr_t section, int32_t position) {
    const ConfigEntry *entry =
        ConfigSectionEntryAt(reinterpret_cast<const ConfigSection *>(section), position);
    return entry ? entry->key : nullptr;
}

void ConfigIndexInit(ConfigIndex *index, int32_t caseSensitive) {
    NameTableInit(&index->sections, caseSensitive, SectionNameAt);
    NameTableInit(&index->entries, caseSensitive, ConfigIndexKeyAt);
    index->caseSensitive = caseSensitive;
    index->keyed = 0;
    index->key = ConfigNameKey{};
}

void ConfigIndexRelease(ConfigIndex *index) {
    if (index) {
        NameTableRelease(&index->sections);
        NameTableRelease(&index->entries);
    }
}

const ConfigNameKey *ConfigIndexKey(ConfigIndex *index) {
    // Drawn late: a load whose lists all stay short hashes nothing and draws nothing.
    if (!index->keyed) {
        DrawConfigNameKey(&index->key);
        index->keyed = 1;
    }
    return &index->key;
}

ConfigSection *ConfigIndexFindSection(ConfigIndex *index, ConfigFile *document,
                                      ConfigIndexName *name) {
    if (!index || !document || RecordListCount(document->sections) <= kConfigIndexShortList) {
        return FindSection(document, name->text);
    }
    if (!name->text) {
        return nullptr;
    }
    ConfigSection *last = RememberedSection(document, name->text);
    if (last) {
        return last;
    }
    uint32_t hash = HashOnce(index, name, 0);
    int32_t position = NameTableFind(&index->sections, hash, DocumentGroup(document), name->text);
    if (position == 0) {
        return nullptr;
    }
    ConfigSection *section = ConfigFileSectionAt(document, position);
    document->lastSection = section;
    return section;
}

ConfigEntry *ConfigIndexFindEntry(ConfigIndex *index, const ConfigSection *section,
                                  int32_t caseSensitive, ConfigIndexName *key) {
    if (!index || caseSensitive != index->caseSensitive || !section ||
        RecordListCount(section->entries) <= kConfigIndexShortList) {
        return FindEntry(section, caseSensitive, key->text);
    }
    if (!key->text) {
        return nullptr;
    }
    uint32_t hash = HashOnce(index, key, SectionSpread(section));
    int32_t position = NameTableFind(&index->entries, hash, SectionGroup(section), key->text);
    return position != 0 ? ConfigSectionEntryAt(section, position) : nullptr;
}

int32_t ConfigIndexReserveSection(ConfigIndex *index, const ConfigFile *document) {
    return index ? NameTableReserve(&index->sections, Arriving(RecordListCount(document->sections)))
                 : 1;
}

int32_t ConfigIndexReserveEntry(ConfigIndex *index, const ConfigSection *section) {
    return index ? NameTableReserve(&index->entries, Arriving(RecordListCount(section->entries)))
                 : 1;
}

void ConfigIndexAddSection(ConfigIndex *index, const ConfigFile *document,
                           const ConfigIndexName *name) {
    if (index) {
        AddArriving(index, &index->sections, DocumentGroup(document),
                    RecordListCount(document->sections), 0, name);
    }
}

void ConfigIndexAddEntry(ConfigIndex *index, const ConfigSection *section,
                         const ConfigIndexName *key) {
    if (index) {
        AddArriving(index, &index->entries, SectionGroup(section),
                    RecordListCount(section->entries), SectionSpread(section), key);
    }
}
