#pragma once

#include "config/document/ConfigEntry.h"
#include "config/records/RecordList.h"

#include <cstdint>

// One named section of a document; owns its name, its entries list and the entries. A new
// section is one heap block that holds the section, its list's handle, room for its first
// entries' records, then its name.
struct ConfigSection {
    char *name;
    RecordList *entries;  // ConfigEntry pointers
    int32_t sorted;       // the document's sorted when made; 1 once the entries are sorted
    int32_t lineNumber;   // header line that last named it; -1 for the implicit "(null)"
    int32_t entriesOrder; // kConfigOrder*: the comparison the entries are known to be in order for
};

// A section named by a trimmed copy of `name` with no entries, or null when memory runs out.
ConfigSection *ConfigSectionCreate(const char *name, int32_t sorted);

// Destroys the entries, then frees the list and the section with its name. Accepts null.
void ConfigSectionDestroy(ConfigSection *section);

// The entry at a list position (-1 first, 0 last, 1..count), or null when there is none there.
ConfigEntry *ConfigSectionEntryAt(const ConfigSection *section, int32_t position);
