/*
 * Puts a hash index in front of the document's section list and each section's entry list,
 * searching front to back while a list is short and probing slots once it is longer. Lookups take
 * a ConfigIndexName, whose hash is computed on the first probe and then reused by the insert.
 * Additions go in two steps: a reserve call before the record is stored, then an add call after
 * it, because inserting does not grow the slots. All section slots share the entries table's tree
 * for names that find no slot, so the section's address is passed as the group to keep equal keys
 * apart.
 */
#include "config/index/ConfigIndex.h"

#include "config/base/Heap.h"
#include "config/document/ConfigLookup.h"
#include "config/document/ConfigNameOrder.h"
#include "config/text/ConfigNameHash.h"

#include <cstddef>
#include <cstdint>

namespace {

// Each section's keys are a group of their own, named by the section's address.
uintptr_t SectionGroup(const ConfigSection *section) {
    return reinterpret_cast<uintptr_t>(section);
}

// The sections, all of one document, are their own group.
uintptr_t DocumentGroup(const ConfigFile *document) {
    return reinterpret_cast<uintptr_t>(document);
}

// The sections table reads names through this callback: the group is cast back to the document,
// and the pointer returned is the section's own name, not a copy.
const char *SectionNameAt(uintptr_t document, int32_t position) {
    const ConfigSection *section =
        ConfigFileSectionAt(reinterpret_cast<const ConfigFile *>(document), position);
    return section ? section->name : nullptr;
}

// The hash is kept in the name itself, so `hashed` must be 0 whenever the text is new or has been
// changed; otherwise the old text's hash is used.
uint32_t HashOnce(ConfigIndex *index, ConfigIndexName *name) {
    if (!name->hashed) {
        name->hash = HashConfigName(name->text, index->caseSensitive, ConfigIndexKey(index));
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
    // With a limit of 8: a list of 7 gives 0, a list of 8 gives 9 because the eight stored names
    // enter along with the new one, and a list of 9 gives 1.
    return count == kConfigIndexShortList ? static_cast<uint32_t>(count) + 1 : 1;
}

// Records the names that enter the table now that the list `group` holds `count` records, the
// newest of them `newest`: its hash is the one its probe computed, the others' are fresh.
void AddArriving(ConfigIndex *index, NameTable *table, NameSlots *slots, uintptr_t group,
                 int32_t count, const ConfigIndexName *newest) {
    // The count already includes the newest record, hence count - 1. For 9 records the loop covers
    // positions 1 to 9, for 10 only position 10, and for 8 or fewer it does not run.
    for (int32_t position = count - static_cast<int32_t>(Arriving(count - 1)) + 1;
         position <= count; ++position) {
        // The null name makes a tree node take its text from the list. The probe's text may be the
        // caller's buffer, and the tree keeps the pointer.
        if (position == count && newest && newest->hashed) {
            NameSlotsInsert(table, slots, newest->hash, group, nullptr, position);
            continue;
        }
        const char *stored = table->nameAt(group, position);
        uint32_t hash = HashConfigName(stored, index->caseSensitive, ConfigIndexKey(index));
        NameSlotsInsert(table, slots, hash, group, stored, position);
    }
}

// The slots of the section at `position`, with room in `keys` made for them when its list
// outgrows short, or null when memory runs out.
NameSlots *MakeKeys(ConfigIndex *index, int32_t position) {
    if (position < 1) {
        return nullptr;
    }
    if (position > index->keysRoom) {
        int64_t room = index->keysRoom == 0 ? 16 : index->keysRoom;
        // Room doubles from 16, so position 40 gets room for 64. The 64-bit count cannot overflow
        // before the range check below.
        while (room < position) {
            room *= 2;
        }
        if (room > INT32_MAX || static_cast<uint64_t>(room) > SIZE_MAX / sizeof(NameSlots)) {
            return nullptr;
        }
        // Growing may move the array, so a NameSlots pointer obtained earlier must not be used
        // after this call. On failure the index keeps its old array and room.
        auto *keys = static_cast<NameSlots *>(
            HeapRealloc(index->keys, static_cast<size_t>(room) * sizeof(NameSlots)));
        if (!keys) {
            return nullptr;
        }
        // New elements must be zeroed, since a capacity of 0 is how KeysAt recognises a section
        // without slots.
        for (int64_t at = index->keysRoom; at < room; ++at) {
            keys[at] = NameSlots{};
        }
        index->keys = keys;
        index->keysRoom = static_cast<int32_t>(room);
    }
    return &index->keys[position - 1];
}

// The slots of the section at `position`, or null while the index (null: none) holds none for it.
NameSlots *KeysAt(const ConfigIndex *index, int32_t position) {
    // The array also covers sections that are still short, so being within its room is not enough:
    // the section must have slots of its own.
    if (!index || position < 1 || position > index->keysRoom ||
        index->keys[position - 1].capacity == 0) {
        return nullptr;
    }
    return &index->keys[position - 1];
}

// The position of `section` among the document's first sections (a short list), or 0.
int32_t ShortListPosition(const ConfigFile *document, const ConfigSection *section) {
    int32_t count = RecordListCount(document->sections);
    for (int32_t position = 1; section && position <= count; ++position) {
        if (ConfigFileSectionAt(document, position) == section) {
            return position;
        }
    }
    return 0;
}

} // namespace

// Returns the stored pointer itself, which the table compares by address to tell whether a tree
// node still holds the key at that position. Null stands for a missing record or a key taken away.
const char *ConfigIndexKeyAt(uintptr_t section, int32_t position) {
    const ConfigEntry *entry =
        ConfigSectionEntryAt(reinterpret_cast<const ConfigSection *>(section), position);
    return entry ? entry->key : nullptr;
}

// Both tables and the index get the same caseSensitive, because names that compare equal must also
// hash equal.
void ConfigIndexInit(ConfigIndex *index, int32_t caseSensitive) {
    NameTableInit(&index->sections, caseSensitive, SectionNameAt);
    NameTableInit(&index->entries, caseSensitive, ConfigIndexKeyAt);
    index->keys = nullptr;
    index->keysRoom = 0;
    index->lastPosition = 0;
    index->caseSensitive = caseSensitive;
    index->keyed = 0;
    index->key = ConfigNameKey{};
}

// Walks all of keysRoom, including sections that never got slots. The fields are not reset, so the
// index needs ConfigIndexInit before it is used again.
void ConfigIndexRelease(ConfigIndex *index) {
    if (index) {
        NameTableRelease(&index->sections);
        for (int32_t at = 0; at < index->keysRoom; ++at) {
            NameSlotsRelease(&index->keys[at]);
        }
        HeapFree(index->keys);
        NameTableRelease(&index->entries);
    }
}

// Once drawn, the key must stay the same until the index is released, since the slots and tree
// nodes store hashes made with it.
const ConfigNameKey *ConfigIndexKey(ConfigIndex *index) {
    // Drawn late: a load whose lists all stay short hashes nothing and draws nothing.
    if (!index->keyed) {
        DrawConfigNameKey(&index->key);
        index->keyed = 1;
    }
    return &index->key;
}

ConfigSection *ConfigIndexFindSection(ConfigIndex *index, ConfigFile *document,
                                      ConfigIndexName *name, int32_t *position) {
    *position = 0;
    if (!index || !document || RecordListCount(document->sections) <= kConfigIndexShortList) {
        ConfigSection *section = FindSection(document, name->text);
        // Without an index the position stays 0 even when a section is found; KeysAt then yields
        // null and the entry lookups search.
        if (index && section) {
            *position = ShortListPosition(document, section);
            index->lastPosition = *position;
        }
        return section;
    }
    if (!name->text) {
        return nullptr;
    }
    ConfigSection *last = RememberedSection(document, name->text);
    // The remembered position counts only if it still leads to the document's remembered section;
    // a stale one falls through to the hash probe.
    if (last && index->lastPosition > 0 &&
        ConfigFileSectionAt(document, index->lastPosition) == last) {
        *position = index->lastPosition;
        return last;
    }
    uint32_t hash = HashOnce(index, name);
    *position = NameTableFind(&index->sections, hash, DocumentGroup(document), name->text);
    if (*position == 0) {
        return nullptr;
    }
    ConfigSection *section = ConfigFileSectionAt(document, *position);
    // The section and its position are updated together, so that the next lookup of the same name
    // can skip hashing. A miss leaves both unchanged.
    document->lastSection = section;
    index->lastPosition = *position;
    return section;
}

ConfigEntry *ConfigIndexFindEntry(ConfigIndex *index, const ConfigSection *section,
                                  int32_t position, int32_t caseSensitive, ConfigIndexName *key) {
    const NameSlots *keys = KeysAt(index, position);
    // The count is checked as well as the slots: they are reserved before the ninth entry is
    // stored, so a list of 8 can have slots that are still empty.
    if (!keys || caseSensitive != index->caseSensitive || !section ||
        RecordListCount(section->entries) <= kConfigIndexShortList) {
        return FindEntry(section, caseSensitive, key->text);
    }
    if (!key->text) {
        return nullptr;
    }
    uint32_t hash = HashOnce(index, key);
    int32_t found = NameSlotsFind(&index->entries, keys, hash, SectionGroup(section), key->text);
    // Zero must not reach ConfigSectionEntryAt, which takes position 0 as the last entry and would
    // turn a miss into a wrong match.
    return found != 0 ? ConfigSectionEntryAt(section, found) : nullptr;
}

int32_t ConfigIndexReserveSection(ConfigIndex *index, const ConfigFile *document) {
    return index ? NameTableReserve(&index->sections, Arriving(RecordListCount(document->sections)))
                 : 1;
}

int32_t ConfigIndexReserveEntry(ConfigIndex *index, const ConfigSection *section,
                                int32_t position) {
    uint32_t arriving = Arriving(RecordListCount(section->entries));
    // A section that stays short returns here, before any slots are made for it.
    if (!index || arriving == 0) {
        return 1;
    }
    NameSlots *keys = MakeKeys(index, position);
    return keys ? NameSlotsReserve(&index->entries, keys, arriving) : 0;
}

void ConfigIndexAddSection(ConfigIndex *index, const ConfigFile *document,
                           const ConfigIndexName *name) {
    if (index) {
        AddArriving(index, &index->sections, &index->sections.own, DocumentGroup(document),
                    RecordListCount(document->sections), name);
    }
}

void ConfigIndexAddEntry(ConfigIndex *index, const ConfigSection *section, int32_t position,
                         const ConfigIndexName *key) {
    int32_t count = RecordListCount(section->entries);
    // From nine entries on the section has slots, provided ConfigIndexReserveEntry succeeded
    // before the entry was stored.
    if (index && Arriving(count - 1) != 0) {
        AddArriving(index, &index->entries, KeysAt(index, position), SectionGroup(section), count,
                    key);
    }
}

int32_t ConfigIndexFindKey(ConfigIndex *index, const ConfigSection *section, int32_t position,
                           int32_t caseSensitive, ConfigIndexName *key) {
    const NameSlots *keys = KeysAt(index, position);
    if (!keys || caseSensitive != index->caseSensitive) {
        int32_t count = section ? RecordListCount(section->entries) : 0;
        // Going up from position 1 returns the lowest match, the same one NameSlotsFind picks
        // among equal keys. Entries without a key are passed over.
        for (int32_t at = 1; at <= count; ++at) {
            const char *stored = ConfigIndexKeyAt(SectionGroup(section), at);
            if (stored && CompareConfigKeys(caseSensitive, key->text, stored) == 0) {
                return at;
            }
        }
        return 0;
    }
    uint32_t hash = HashOnce(index, key);
    return NameSlotsFind(&index->entries, keys, hash, SectionGroup(section), key->text);
}

// The caller frees the array. On failure the outputs stay null and 0, the same as for a section
// with nothing in the tree, so only the return value tells them apart.
int32_t ConfigIndexTreeKeys(const ConfigIndex *index, int32_t position, int32_t **positions,
                            int32_t *count) {
    *positions = nullptr;
    *count = 0;
    const NameSlots *keys = KeysAt(index, position);
    if (!keys || keys->inTree == 0) {
        return 1;
    }
    *positions = static_cast<int32_t *>(HeapMalloc(keys->inTree * sizeof(int32_t)));
    if (!*positions) {
        return 0;
    }
    NameSlotsTreePositions(&index->entries, keys, *positions);
    *count = static_cast<int32_t>(keys->inTree);
    return 1;
}

int32_t ConfigIndexReserveKey(ConfigIndex *index, int32_t position) {
    NameSlots *keys = KeysAt(index, position);
    // A section without slots is searched directly and needs no room, which counts as success.
    return keys ? NameSlotsReserve(&index->entries, keys, 1) : 1;
}

void ConfigIndexForgetKey(ConfigIndex *index, int32_t position, int32_t entryPosition,
                          ConfigIndexName *was) {
    NameSlots *keys = KeysAt(index, position);
    if (keys) {
        // A key that went to the tree has no slot to remove, so the result is ignored. Its node
        // stays but stops matching once the entry's key pointer changes.
        NameSlotsRemove(keys, HashOnce(index, was), entryPosition);
    }
}

void ConfigIndexAddKey(ConfigIndex *index, const ConfigSection *section, int32_t position,
                       int32_t entryPosition, ConfigIndexName *key) {
    NameSlots *keys = KeysAt(index, position);
    if (keys) {
        // The text is passed as it is, so it must be the entry's own key: a tree node keeps this
        // pointer and counts only while the entry holds the same one.
        NameSlotsInsert(&index->entries, keys, HashOnce(index, key), SectionGroup(section),
                        key->text, entryPosition);
    }
}
