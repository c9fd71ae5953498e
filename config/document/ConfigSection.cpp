#include "config/document/ConfigSection.h"

#include "config/base/Heap.h"
#include "config/document/ConfigEntry.h"
#include "config/document/ConfigNameOrder.h"
#include "config/text/ConfigStrings.h"

ConfigSection *ConfigSectionCreate(const char *name, int32_t sorted) {
    // Filled field by field, as an entry is: malloc costs less than calloc.
    ConfigSection *section = static_cast<ConfigSection *>(HeapMalloc(sizeof(ConfigSection)));
    if (!section) {
        return nullptr;
    }
    *section = ConfigSection{};
    section->entries = RecordListCreate();
    section->name = name ? CopyTrimmed(name) : nullptr;
    section->sorted = sorted;
    section->lineNumber = -1;
    section->entriesOrder = kConfigOrderNone;
    if (!section->entries || !section->name) {
        ConfigSectionDestroy(section);
        return nullptr;
    }
    return section;
}

void ConfigSectionDestroy(ConfigSection *section) {
    if (!section) {
        return;
    }
    int32_t count = RecordListCount(section->entries);
    for (int32_t position = 1; position <= count; ++position) {
        ConfigEntry *entry = ConfigSectionEntryAt(section, position);
        ConfigEntryDestroy(entry);
    }
    RecordListDestroy(section->entries);
    HeapFree(section->name);
    HeapFree(section);
}

ConfigEntry *ConfigSectionEntryAt(const ConfigSection *section, int32_t position) {
    ConfigEntry *entry = nullptr;
    if (section) {
        RecordListGet(section->entries, &entry, position);
    }
    return entry;
}
