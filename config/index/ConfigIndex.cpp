#include "config/index/ConfigIndex.h"

#include "config/base/Heap.h"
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

// A section's keys are hashed with its name's hash as seed, so that one key in many sections
// spreads over many slots; the same names give the same slots in every run. Crafted names that
// collide anyway cost only what the table's tree bounds them to.
uint32_t SectionSeed(ConfigIndex *index, const ConfigSection *section) {
    if (section != index->seeded) {
        index->seeded = section;
        index->seed = HashConfigName(section->name, index->caseSensitive, 0);
    }
    return index->seed;
}

uint32_t HashOnce(ConfigIndexName *name, int32_t caseSensitive, uint32_t seed) {
    if (!name->hashed) {
        name->hash = HashConfigName(name->text, caseSensitive, seed);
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
void AddArriving(NameTable *table, uintptr_t group, int32_t count, int32_t caseSensitive,
                 uint32_t seed, const ConfigIndexName *newest) {
    for (int32_t position = count - static_cast<int32_t>(Arriving(count - 1)) + 1;
         position <= count; ++position) {
        if (position == count && newest && newest->hashed) {
            NameTableInsert(table, newest->hash, group, nullptr, position);
            continue;
        }
        const char *stored = table->nameAt(group, position);
        NameTableInsert(table, HashConfigName(stored, caseSensitive, seed), group, stored,
                        position);
    }
}

} // namespace

const char *ConfigIndexKeyAt(uintptr_t section, int32_t position) {
    const ConfigEntry *entry =
        ConfigSectionEntryAt(reinterpret_cast<const ConfigSection *>(section), position);
    return entry ? entry->key : nullptr;
}

namespace {

// The index and its two tables in one block: making the index asks for memory once.
struct IndexBlock {
    ConfigIndex index;
    NameTable sections;
    NameTable entries;
};

} // namespace

ConfigIndex *ConfigIndexCreate(int32_t caseSensitive) {
    auto *block = static_cast<IndexBlock *>(HeapMalloc(sizeof(IndexBlock)));
    if (!block) {
        return nullptr;
    }
    NameTableInit(&block->sections, caseSensitive, SectionNameAt);
    NameTableInit(&block->entries, caseSensitive, ConfigIndexKeyAt);
    block->index = ConfigIndex{&block->sections, &block->entries, caseSensitive, nullptr, 0};
    return &block->index;
}

void ConfigIndexDestroy(ConfigIndex *index) {
    if (!index) {
        return;
    }
    NameTableRelease(index->sections);
    NameTableRelease(index->entries);
    // The index is the block's first member: its address is the block's.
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
    uint32_t hash = HashOnce(name, index->caseSensitive, 0);
    int32_t position = NameTableFind(index->sections, hash, DocumentGroup(document), name->text);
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
    if (index) {
        AddArriving(index->sections, DocumentGroup(document), RecordListCount(document->sections),
                    index->caseSensitive, 0, name);
    }
}

void ConfigIndexAddEntry(ConfigIndex *index, const ConfigSection *section,
                         const ConfigIndexName *key) {
    if (index) {
        AddArriving(index->entries, SectionGroup(section), RecordListCount(section->entries),
                    index->caseSensitive, SectionSeed(index, section), key);
    }
}
