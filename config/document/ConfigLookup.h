#pragma once

#include "config/document/ConfigEntry.h"
#include "config/document/ConfigFile.h"
#include "config/document/ConfigSection.h"

#include <cstddef>
#include <cstdint>

// Lookups in a loaded document. Names are compared as the document's caseSensitive says; a
// list is searched by halving only when it is sorted and known to be in that order. A sorted
// document's list in another order (loaded with kConfigLookupOnly) is scanned for the match
// that halving the sorted list would find; an unsorted document's is searched front to back
// (the first match in file order).

// 1-based position of a section named `name`; 0 when there is none or the document is null.
int32_t FindSectionIndex(const ConfigFile *document, const char *name);

// lastSection when its name compares equal to `name`, else null: the shortcut that FindSection
// takes before searching (and the loader's index before probing).
ConfigSection *RememberedSection(const ConfigFile *document, const char *name);

// The section named `name`, or null; remembers a found section in lastSection, which also
// answers the next lookup of the same name.
ConfigSection *FindSection(ConfigFile *document, const char *name);

// 1-based position of an entry with `key`; 0 when there is none or the section is null.
int32_t FindEntryIndex(const ConfigSection *section, int32_t caseSensitive, const char *key);

// Positions in a list in any order of what halving the sorted list finds: of the sections (the
// entries) whose names compare equal to `name` (`key`), the one of the smallest line, as sorting
// by name and then line orders them; 0 when there is none or the document (section) is null.
int32_t ScanSectionsForSmallestLine(const ConfigFile *document, const char *name);
int32_t ScanEntriesForSmallestLine(const ConfigSection *section, int32_t caseSensitive,
                                   const char *key);

// The entry with `key`, or null.
ConfigEntry *FindEntry(const ConfigSection *section, int32_t caseSensitive, const char *key);

// 1 with *value on the stored text (and lastLineNumber set to its line), or 0 with *value null.
// The text belongs to the document.
int32_t GetConfigValue(ConfigFile *document, const char *sectionName, const char *key,
                       const char **value);

// Like GetConfigValue, but *value points to the value with its escapes decoded, held in the
// document's valueBuffer until the next call. kConfigErrNoMemory leaves *value on the stored,
// undecoded text. `length`, unless null, gets the length of the text *value points to (0 with
// *value null): a decoded value may hold NUL bytes ("\x00"), and only the length tells where
// it ends.
int32_t GetDecodedValue(ConfigFile *document, const char *sectionName, const char *key,
                        const char **value, size_t *length = nullptr);

// The decoded value of key "Tags" in section "Service", as GetDecodedValue gives it.
int32_t ReadServiceTags(ConfigFile *document, const char **value, size_t *length = nullptr);
