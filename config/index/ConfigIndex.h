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
// list order. It lives for one load only and relies on the lists only ever growing at the end.
// Short lists are still searched front to back, which costs less than hashing; a list enters
// the index when it outgrows kConfigIndexShortList records.
// Names are hashed with a key drawn when the first name is, so no file can make them collide.
// A null index stands for no index: every operation then searches or does nothing (only tests
// load so, to compare).
constexpr int32_t kConfigIndexShortList = 8;

struct ConfigIndex {
    NameTable sections; // positions in the document's sections
    NameTable entries;  // positions in their section's entries, grouped by the section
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
// and lastSection updated the same way.
ConfigSection *ConfigIndexFindSection(ConfigIndex *index, ConfigFile *document,
                                      ConfigIndexName *name);

// FindEntry during a load: the same entry. A caseSensitive other than the index's searches.
ConfigEntry *ConfigIndexFindEntry(ConfigIndex *index, const ConfigSection *section,
                                  int32_t caseSensitive, ConfigIndexName *key);

// The key at `position` of the section's entries (the section's address), or null: how the
// index and other tables of one section's keys read a name.
const char *ConfigIndexKeyAt(uintptr_t section, int32_t position);

// Make room for one more section of the document, or entry of the section, before it is
// stored, so that recording it cannot fail afterwards: 1 on success, 0 when memory runs out.
int32_t ConfigIndexReserveSection(ConfigIndex *index, const ConfigFile *document);
int32_t ConfigIndexReserveEntry(ConfigIndex *index, const ConfigSection *section);

// Records the section just appended at the end of the document's sections, named `name`.
void ConfigIndexAddSection(ConfigIndex *index, const ConfigFile *document,
                           const ConfigIndexName *name);

// Records the entry just appended at the end of the section's entries, with key `key`.
void ConfigIndexAddEntry(ConfigIndex *index, const ConfigSection *section,
                         const ConfigIndexName *key);
