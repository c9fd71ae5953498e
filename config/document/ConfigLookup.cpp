#include "config/document/ConfigLookup.h"

#include "config/base/ConfigStatus.h"
#include "config/base/Heap.h"
#include "config/document/ConfigNameOrder.h"
#include "config/text/DecodeEscapes.h"

#include <cstring>

namespace {

constexpr uint32_t kSmallestValueBuffer = 256;
constexpr uint32_t kValueBufferSlack = 1024;

using SortedFind = int32_t (*)(const RecordList *list, int32_t caseSensitive, const char *name);

int32_t FindInList(const RecordList *list, int32_t caseSensitive, const char *name,
                   RecordComparator compare, SortedFind findSorted, bool inOrder) {
    return inOrder ? findSorted(list, caseSensitive, name) : RecordListFind(list, name, compare);
}

const char *NameOf(const ConfigSection *section) {
    return section->name;
}

const char *NameOf(const ConfigEntry *entry) {
    return entry->key;
}

// Of the records named `name`, the position of the one of the smallest line, which is where a
// sort by name and then line puts the first of them. Names are compared only on records of a
// smaller line than the best so far: past the first match (the smallest in file order) a scan
// reads lines, not names.
template <typename Record, typename RecordAt>
int32_t ScanForSmallestLine(int32_t count, RecordAt recordAt, int32_t caseSensitive,
                            const char *name) {
    int32_t found = 0;
    int32_t line = 0;
    for (int32_t position = 1; position <= count; ++position) {
        const Record *record = recordAt(position);
        if ((found == 0 || record->lineNumber < line) &&
            CompareConfigKeys(caseSensitive, name, NameOf(record)) == 0) {
            found = position;
            line = record->lineNumber;
        }
    }
    return found;
}

// Grows a value buffer that is too small and shrinks one that is far too large; 1 on success.
int32_t FitValueBuffer(ByteBlock *buffer, size_t need) {
    // The cast below would keep only the low 32 bits of a larger need, and the caller's memcpy
    // would then run past the buffer.
    if (need > UINT32_MAX) {
        return 0;
    }
    uint32_t wanted = static_cast<uint32_t>(need);
    uint32_t size = wanted > kSmallestValueBuffer ? wanted : kSmallestValueBuffer;
    // The size test comes first, so the unsigned subtraction cannot wrap. With 2000 bytes held, a
    // need of 300 leaves 1700 spare, over the slack, and shrinks the buffer to 300; a need of 1500
    // leaves it alone.
    if (wanted > buffer->size || buffer->size - wanted > kValueBufferSlack) {
        return ByteBlockResize(buffer, size);
    }
    return 1;
}

} // namespace

int32_t FindSectionIndex(const ConfigFile *document, const char *name) {
    if (!document) {
        return 0;
    }
    bool inOrder =
        document->sorted && document->sectionsOrder == ConfigOrderFor(document->caseSensitive);
    if (document->sorted && !inOrder) {
        return ScanSectionsForSmallestLine(document, name);
    }
    return FindInList(document->sections, document->caseSensitive, name,
                      SectionNameComparator(document->caseSensitive), FindSortedSection, inOrder);
}

int32_t ScanSectionsForSmallestLine(const ConfigFile *document, const char *name) {
    if (!document) {
        return 0;
    }
    return ScanForSmallestLine<ConfigSection>(
        RecordListCount(document->sections),
        [document](int32_t position) { return ConfigFileSectionAt(document, position); },
        document->caseSensitive, name);
}

ConfigSection *RememberedSection(const ConfigFile *document, const char *name) {
    if (!document || !name) {
        return nullptr;
    }
    // Reads the remembered section's name, so lastSection must be null or a section that still
    // exists.
    ConfigSection *last = document->lastSection;
    return last && CompareConfigKeys(document->caseSensitive, name, last->name) == 0 ? last
                                                                                     : nullptr;
}

ConfigSection *FindSection(ConfigFile *document, const char *name) {
    if (!document || !name) {
        return nullptr;
    }
    ConfigSection *last = RememberedSection(document, name);
    if (last) {
        return last;
    }
    int32_t position = FindSectionIndex(document, name);
    if (position == 0) {
        return nullptr;
    }
    ConfigSection *section = ConfigFileSectionAt(document, position);
    // Reached only on a hit; a failed search leaves the earlier section remembered.
    document->lastSection = section;
    return section;
}

int32_t FindEntryIndex(const ConfigSection *section, int32_t caseSensitive, const char *key) {
    if (!section) {
        return 0;
    }
    bool inOrder = section->sorted && section->entriesOrder == ConfigOrderFor(caseSensitive);
    if (section->sorted && !inOrder) {
        return ScanEntriesForSmallestLine(section, caseSensitive, key);
    }
    return FindInList(section->entries, caseSensitive, key, EntryKeyComparator(caseSensitive),
                      FindSortedEntry, inOrder);
}

int32_t ScanEntriesForSmallestLine(const ConfigSection *section, int32_t caseSensitive,
                                   const char *key) {
    if (!section) {
        return 0;
    }
    return ScanForSmallestLine<ConfigEntry>(
        RecordListCount(section->entries),
        [section](int32_t position) { return ConfigSectionEntryAt(section, position); },
        caseSensitive, key);
}

ConfigEntry *FindEntry(const ConfigSection *section, int32_t caseSensitive, const char *key) {
    int32_t position = FindEntryIndex(section, caseSensitive, key);
    if (position == 0) {
        return nullptr;
    }
    ConfigEntry *entry = ConfigSectionEntryAt(section, position);
    return entry;
}

int32_t GetConfigValue(ConfigFile *document, const char *sectionName, const char *key,
                       const char **value) {
    *value = nullptr;
    ConfigSection *section = FindSection(document, sectionName);
    if (!section) {
        return 0;
    }
    ConfigEntry *entry = FindEntry(section, document->caseSensitive, key);
    if (!entry) {
        return 0;
    }
    *value = entry->value;
    // A miss returns before this, so the line of the previous hit stays.
    document->lastLineNumber = entry->lineNumber;
    return 1;
}

int32_t GetDecodedValue(ConfigFile *document, const char *sectionName, const char *key,
                        const char **value, size_t *length) {
    size_t ignored = 0;
    size_t &valueLength = length != nullptr ? *length : ignored;
    valueLength = 0;
    int32_t found = GetConfigValue(document, sectionName, key, value);
    if (found != 1) {
        return found;
    }
    char *decoded = nullptr;
    size_t decodedLength = 0;
    // The buffer is fitted only after decoding succeeds; the extra byte is for the closing NUL.
    if (DecodeEscapes(*value, &decoded, &decodedLength) != kConfigOk ||
        !FitValueBuffer(document->valueBuffer, decodedLength + 1)) {
        // *value stays on the stored text, which ends at its first NUL.
        HeapFree(decoded);
        valueLength = strlen(*value);
        return kConfigErrNoMemory;
    }
    // Copies by length because the text may hold NULs, and reads data only after the resize.
    memcpy(document->valueBuffer->data, decoded, decodedLength + 1);
    HeapFree(decoded);
    *value = reinterpret_cast<const char *>(document->valueBuffer->data);
    valueLength = decodedLength;
    return 1;
}

int32_t ReadServiceTags(ConfigFile *document, const char **value, size_t *length) {
    return GetDecodedValue(document, "Service", "Tags", value, length);
}
