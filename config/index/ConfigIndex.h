#pragma once

#include "config/document/ConfigEntry.h"
#include "config/document/ConfigFile.h"
#include "config/document/ConfigSection.h"
#include "config/index/NameTable.h"
#include "config/text/ConfigNameKey.h"

#include <cstdint>

// A transient index over the sections and entries that a load has stored so far, so that
// recognising a repeated section or key costs one hash probe instead of a pass over the list.
// It finds exactly what searching the file-order lists front to back finds: the first match in
// list order. It lives for one load only and relies on the lists only ever growing at the end,
// until the joins of multi-line keys that close the load: they change and take away keys where
// they stand, and the index finds the keys as they are now.
// Short lists are still searched front to back, which costs less than hashing; a list enters
// the index when it outgrows kConfigIndexShortList records. Each section that does gets slots
// of its own, so that a lookup reads memory of its section alone; a section is named by its
// address and its position in the document's sections, which the load keeps together.
// Names are hashed with a key drawn when the first name is, so no file can make them collide.
// A null index stands for no index: every operation then searches or does nothing (only tests
// load so, to compare).
constexpr int32_t kConfigIndexShortList = 8;

struct ConfigIndex {
    NameTable sections;   // positions in the document's sections
    NameTable entries;    // compares the keys; its tree takes what the sections' slots do not
    NameSlots *keys;      // by section position: its entries' slots, once the section outgrew short
    int32_t keysRoom;     // sections `keys` has room for
    int32_t lastPosition; // of the section the index last remembered in the document
    int32_t caseSensitive;
    int32_t keyed; // the key is drawn
    ConfigNameKey key;
};

// A name looked for, with its hash once a probe has computed it: a lookup that misses hands the
// hash on to the insert that follows, so that every name is hashed once.
struct ConfigIndexName {
    const char *text;
    uint32_t hash;
    int32_t hashed;
};

// Makes *index empty for names compared as caseSensitive says: it lives where the load keeps
// it and allocates nothing until names enter it.
void ConfigIndexInit(ConfigIndex *index, int32_t caseSensitive);

// Frees what the index allocated (not what it refers to, nor the index). Accepts null.
void ConfigIndexRelease(ConfigIndex *index);

// The index's key, drawn on the first call: tables of the same load's names hash with it.
const ConfigNameKey *ConfigIndexKey(ConfigIndex *index);

// FindSection during a load (for a document with the index's caseSensitive): the same section,
// and lastSection updated the same way; *position gets its position (0 for none).
ConfigSection *ConfigIndexFindSection(ConfigIndex *index, ConfigFile *document,
                                      ConfigIndexName *name, int32_t *position);

// FindEntry during a load in the section at `position` of the document: the same entry. A
// caseSensitive other than the index's searches.
ConfigEntry *ConfigIndexFindEntry(ConfigIndex *index, const ConfigSection *section,
                                  int32_t position, int32_t caseSensitive, ConfigIndexName *key);

// The key at `position` of the section's entries (the section's address), or null: how the
// index and other tables of one section's keys read a name.
const char *ConfigIndexKeyAt(uintptr_t section, int32_t position);

// Make room for one more section of the document, or entry of the section, before it is
// stored, so that recording it cannot fail afterwards: 1 on success, 0 when memory runs out.
int32_t ConfigIndexReserveSection(ConfigIndex *index, const ConfigFile *document);
int32_t ConfigIndexReserveEntry(ConfigIndex *index, const ConfigSection *section, int32_t position);

// Records the section just appended at the end of the document's sections, named `name`.
void ConfigIndexAddSection(ConfigIndex *index, const ConfigFile *document,
                           const ConfigIndexName *name);

// Records the entry just appended at the end of the entries of the section at `position`, with
// key `key`.
void ConfigIndexAddEntry(ConfigIndex *index, const ConfigSection *section, int32_t position,
                         const ConfigIndexName *key);

// The joins of multi-line keys, in the section at `position` of the document, whose entries
// stand where the load put them (a null record, or an entry whose key is taken away, set to null,
// is skipped): the first position whose key equals `key`, or 0; a section that stayed short is
// searched.
int32_t ConfigIndexFindKey(ConfigIndex *index, const ConfigSection *section, int32_t position,
                           int32_t caseSensitive, ConfigIndexName *key);

// The positions of the section's keys whose text the index still reads (the few that went to its
// tree), ascending, in a new heap array of *count of them (null when there are none): such an
// entry is not freed before the index is done. 1, or 0 when memory runs out.
int32_t ConfigIndexTreeKeys(const ConfigIndex *index, int32_t position, int32_t **positions,
                            int32_t *count);

// Room for the key that an entry of the section at `position` is about to take; 1 on success, 0
// when memory runs out.
int32_t ConfigIndexReserveKey(ConfigIndex *index, int32_t position);

// The entry at `entryPosition` of the section at `position` gave up the key `was`, whose text
// must still be readable: its slot is freed for the keys that joins make.
void ConfigIndexForgetKey(ConfigIndex *index, int32_t position, int32_t entryPosition,
                          ConfigIndexName *was);

// Records that the entry at `entryPosition` of the section at `position` took the key `key` (its
// own text), after ConfigIndexReserveKey.
void ConfigIndexAddKey(ConfigIndex *index, const ConfigSection *section, int32_t position,
                       int32_t entryPosition, ConfigIndexName *key);
