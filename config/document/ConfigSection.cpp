/*
 * Creates and destroys sections and hands out their entries by position. Creation packs the
 * section, its list and its trimmed name into one allocation, so there is a single failure to
 * handle. Destruction has to tell that packed name from one allocated separately, which it does by
 * comparing addresses.
 */
#include "config/document/ConfigSection.h"

#include "config/base/Heap.h"
#include "config/document/ConfigEntry.h"
#include "config/document/ConfigNameOrder.h"
#include "config/text/ConfigStrings.h"

#include <cstddef>
#include <cstring>

namespace {

// The list's records start behind its handle, with room for the key or two that most sections
// hold: a section's block holds the section, its list's handle, those records, then its name.
constexpr uint32_t kFirstEntries = 2;

struct SectionBlock {
    ConfigSection section;
    RecordList entries;
    unsigned char firstEntries[kRecordListHeaderSize + kFirstEntries * sizeof(void *)];
};
static_assert(offsetof(SectionBlock, firstEntries) ==
                  offsetof(SectionBlock, entries) + sizeof(RecordList),
              "the records stand right behind the list's handle");

SectionBlock *BlockOf(ConfigSection *section) {
    return reinterpret_cast<SectionBlock *>(section);
}

// The name starts at the first byte past SectionBlock. The cast in BlockOf holds because the
// section is the block's first member, so both share an address.
char *PackedName(ConfigSection *section) {
    return reinterpret_cast<char *>(BlockOf(section) + 1);
}

} // namespace

ConfigSection *ConfigSectionCreate(const char *name, int32_t sorted) {
    if (!name) {
        return nullptr;
    }
    const char *start = SkipWhitespace(name);
    size_t length = TrimmedLength(start, strlen(start));
    // Keeps the size sum below from wrapping round to a block too small for the name.
    if (length > SIZE_MAX - sizeof(SectionBlock) - 1) {
        return nullptr;
    }
    // malloc, as for an entry: every field is set below.
    SectionBlock *block =
        static_cast<SectionBlock *>(HeapMalloc(sizeof(SectionBlock) + length + 1));
    if (!block) {
        return nullptr;
    }
    RecordListInitBehind(&block->entries, kFirstEntries);
    ConfigSection *section = &block->section;
    char *copy = PackedName(section);
    memcpy(copy, start, length);
    copy[length] = '\0';
    *section = ConfigSection{copy, &block->entries, sorted, -1, kConfigOrderNone};
    return section;
}

void ConfigSectionDestroy(ConfigSection *section) {
    if (!section) {
        return;
    }
    // Entries go first, while the list can still name them. The section goes last, because the
    // list's handle lies in its block and its name pointer is read from it.
    RecordListDestroyObjects(section->entries, [](void *entry) {
        ConfigEntryDestroy(static_cast<ConfigEntry *>(entry));
    });
    RecordListRelease(section->entries);
    // A packed name is part of the section's block and is freed with it; only a name stored
    // elsewhere is a heap block of its own.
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
