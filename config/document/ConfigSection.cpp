#include "config/document/ConfigSection.h"

#include "config/base/Heap.h"
#include "config/document/ConfigEntry.h"
#include "config/document/ConfigNameOrder.h"
#include "config/text/ConfigStrings.h"

#include <cstring>

namespace {

char *PackedName(ConfigSection *section) {
    return reinterpret_cast<char *>(section + 1);
}

} // namespace

ConfigSection *ConfigSectionCreate(const char *name, int32_t sorted) {
    if (!name) {
        return nullptr;
    }
    const char *start = SkipWhitespace(name);
    size_t length = TrimmedLength(start, strlen(start));
    if (length > SIZE_MAX - sizeof(ConfigSection) - 1) {
        return nullptr;
    }
    // One block for the section and its name, which stands behind it; malloc, as for an entry.
    ConfigSection *section =
        static_cast<ConfigSection *>(HeapMalloc(sizeof(ConfigSection) + length + 1));
    if (!section) {
        return nullptr;
    }
    char *copy = PackedName(section);
    memcpy(copy, start, length);
    copy[length] = '\0';
    *section = ConfigSection{copy, RecordListCreate(), sorted, -1, kConfigOrderNone};
    if (!section->entries) {
        HeapFree(section);
        return nullptr;
    }
    return section;
}

void ConfigSectionDestroy(ConfigSection *section) {
    if (!section) {
        return;
    }
    RecordListDestroyObjects(section->entries, [](void *entry) {
        ConfigEntryDestroy(static_cast<ConfigEntry *>(entry));
    });
    RecordListDestroy(section->entries);
    if (section->name != PackedName(section)) {
        HeapFree(section->name);
    }
    HeapFree(section);
}

ConfigEntry *ConfigSectionEntryAt(const ConfigSection *section, int32_t position) {
    ConfigEntry *entry = nullptr;
    if (section) {
        RecordListGet(section->entries, &entry, position);
    }
    return entry;
}
