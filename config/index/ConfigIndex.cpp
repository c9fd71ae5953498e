#include "config/index/ConfigIndex.h"

#include "config/base/Heap.h"
#include "config/document/ConfigLookup.h"
#include "config/text/ConfigNameHash.h"

#include <cstddef>
#include <ctime>

namespace {

// Keys of different sections share one table, grouped by their section's address; the address
// also goes into their seed, so that one key in many sections spreads over many slots.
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

uint32_t AddressBits(const void *address) {
    uintptr_t bits = reinterpret_cast<uintptr_t>(address);
    return static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 16 >> 16);
}

// Each load hashes with a seed of its own (the index's address, which the heap and the
// address-space layout vary, and the processor time so far), so that names crafted to collide
// under one seed spread under the next; the table's tree bounds what collisions cost.
uint32_t LoadSeed(const ConfigIndex *index) {
    return AddressBits(index) ^ (static_cast<uint32_t>(clock()) * 0x9E3779B9u);
}

uint32_t SectionSeed(const ConfigIndex *index, const ConfigSection *section) {
    return index->seed ^ AddressBits(section);
}

uint32_t HashOnce(ConfigIndexName *name, int32_t caseSensitive, uint32_t seed) {
    if (!name->hashed) {
        name->hash = HashConfigName(name->text, caseSensitive, seed);
        name->hashed = 1;
    }
    return name->hash;
}

// The hash of a stored name: the one the probe computed for the newest, a fresh one otherwise.
uint32_t StoredHash(const ConfigIndexName *newest, const char *stored, int32_t caseSensitive,
                    uint32_t seed, bool isNewest) {
    if (isNewest && newest && newest->hashed) {
        return newest->hash;
    }
    return HashConfigName(stored, caseSensitive, seed);
}

// Positions that enter the table when a list of `count` records gets one more: none while it
// stays short, all of them when it outgrows that, else the new one.
uint32_t Arriving(int32_t count) {
    if (count < kConfigIndexShortList) {
        return 0;
    }
    return count == kConfigIndexShortList ? static_cast<uint32_t>(count) + 1 : 1;
}

} // namespace

const char *ConfigIndexKeyAt(uintptr_t section, int32_t position) {
    const ConfigEntry *entry =
        ConfigSectionEntryAt(reinterpret_cast<const ConfigSection *>(section), position);
    return entry ? entry->key : nullptr;
}

ConfigIndex *ConfigIndexCreate(int32_t caseSensitive) {
    ConfigIndex *index = static_cast<ConfigIndex *>(HeapCalloc(1, sizeof(ConfigIndex)));
    if (!index) {
        return nullptr;
    }
    index->caseSensitive = caseSensitive;
    index->seed = LoadSeed(index);
    index->sections = NameTableCreate(caseSensitive, SectionNameAt);
    index->entries = NameTableCreate(caseSensitive, ConfigIndexKeyAt);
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
    uint32_t hash = HashOnce(name, index->caseSensitive, index->seed);
    int32_t position = NameTableFind(index->sections, hash, DocumentGroup(document), name->text);
    if (position == 0) {
        return nullptr;
    }
    ConfigSection *section = ConfigFileSectionAt(document, position);
    document->lastSection = section;
    return section;
}

ConfigEntry *ConfigIndexFindEntry(const ConfigIndex *index, const ConfigSection *section,
                                  int32_t caseSensitive, ConfigIndexName *key) {
    if (!index || caseSensitive != index->caseSensitive || !section ||
        RecordListCount(section->entries) <= kConfigIndexShortList) {
        return FindEntry(section, caseSensitive, key->text);
    }
    if (!key->text) {
        return nullptr;
    }
    uint32_t hash = HashOnce(key, index->caseSensitive, SectionSeed(index, section));
    int32_t position = NameTableFind(index->entries, hash, SectionGroup(section), key->text);
    return position != 0 ? ConfigSectionEntryAt(section, position) : nullptr;
}

int32_t ConfigIndexReserveSection(ConfigIndex *index, const ConfigFile *document) {
    return index ? NameTableReserve(index->sections, Arriving(RecordListCount(document->sections)))
                 : 1;
}

int32_t ConfigIndexReserveEntry(ConfigIndex *index, const ConfigSection *section) {
    return index ? NameTableReserve(index->entries, Arriving(RecordListCount(section->entries)))
                 : 1;
}

void ConfigIndexAddSection(ConfigIndex *index, const ConfigFile *document,
                           const ConfigIndexName *name) {
    if (!index) {
        return;
    }
    int32_t count = RecordListCount(document->sections);
    for (int32_t position = count - static_cast<int32_t>(Arriving(count - 1)) + 1;
         position <= count; ++position) {
        const char *stored = ConfigFileSectionAt(document, position)->name;
        uint32_t hash =
            StoredHash(name, stored, index->caseSensitive, index->seed, position == count);
        NameTableInsert(index->sections, hash, DocumentGroup(document), stored, position);
    }
}

void ConfigIndexAddEntry(ConfigIndex *index, const ConfigSection *section,
                         const ConfigIndexName *key) {
    if (!index) {
        return;
    }
    int32_t count = RecordListCount(section->entries);
    for (int32_t position = count - static_cast<int32_t>(Arriving(count - 1)) + 1;
         position <= count; ++position) {
        const char *stored = ConfigSectionEntryAt(section, position)->key;
        uint32_t hash = StoredHash(key, stored, index->caseSensitive, SectionSeed(index, section),
                                   position == count);
        NameTableInsert(index->entries, hash, SectionGroup(section), stored, position);
    }
}
