/*
 * Reads a configuration line by line from a LineReader into a ConfigFile, replacing what the
 * document held. ReadConfigLinesIndexed owns the four line buffers and the optional index for one
 * run; ReadLines assembles a whole line, StoreLine parses it, and StoreSection or StoreEntry puts
 * the result into the document. The current section is passed through these calls by pointer, so a
 * header line decides where the keys after it go. Line keys are merged, and a sorted document put
 * in order, only after reading has succeeded; a failed read leaves the sections stored so far in
 * the document.
 */
#include "config/ReadConfigLines.h"

#include "config/ConfigEntry.h"
#include "config/ConfigIndex.h"
#include "config/ConfigLookup.h"
#include "config/ConfigNameOrder.h"
#include "config/ConfigStrings.h"
#include "config/Heap.h"
#include "config/LineKeys.h"
#include "config/LineParser.h"
#include "config/SortConfigFile.h"

#include <cstdint>

namespace {

constexpr size_t kFirstLineSize = 256;

// The room handed to the line reader is a signed 32-bit count: a buffer that would need more
// is refused as out of memory.
constexpr size_t kLargestLineSize = size_t{1} << 31;

// Line, section name, key and value, all of one size so that the parser's outputs always fit.
struct LineBuffers {
    char *line;
    char *section;
    char *key;
    char *value;
    size_t size;
};

void FreeLineBuffers(LineBuffers *buffers) {
    HeapFree(buffers->line);
    HeapFree(buffers->section);
    HeapFree(buffers->key);
    HeapFree(buffers->value);
}

// On failure the old block stays valid and stays in *buffer, so FreeLineBuffers can still release
// it.
bool ResizeBuffer(char **buffer, size_t size) {
    char *resized = static_cast<char *>(HeapRealloc(*buffer, size));
    if (!resized) {
        return false;
    }
    *buffer = resized;
    return true;
}

// Doubles all four buffers (line first, so its text so far is kept).
bool GrowLineBuffers(LineBuffers *buffers) {
    // The last step allowed is from 2^30 to 2^31 bytes. Testing against half the limit before
    // doubling also keeps a 32-bit size_t from wrapping.
    if (buffers->size > kLargestLineSize / 2) {
        return false;
    }
    size_t size = buffers->size * 2;
    if (!ResizeBuffer(&buffers->line, size) || !ResizeBuffer(&buffers->section, size) ||
        !ResizeBuffer(&buffers->key, size) || !ResizeBuffer(&buffers->value, size)) {
        // Some buffers may have grown already, but size keeps the old value, which all four still
        // have at least.
        return false;
    }
    buffers->size = size;
    return true;
}

// Takes each section off the list before destroying it, so the list does not hold a dangling
// pointer. The remembered section and the order are reset too, because they describe sections that
// are gone.
void EmptyConfigFile(ConfigFile *document) {
    while (RecordListCount(document->sections) > 0) {
        ConfigSection *section = nullptr;
        RecordListRemove(document->sections, &section, 0);
        ConfigSectionDestroy(section);
    }
    document->firstErrorLine = -1;
    document->lastSection = nullptr;
    document->sectionsOrder = kConfigOrderNone;
}

ConfigStatus AppendSection(ConfigFile *document, const char *name, ConfigSection **current,
                           ConfigIndex *index) {
    // Room in the index comes first, because the add after the append reports no failure: once the
    // section is in the list, nothing can leave list and index disagreeing.
    if (!ConfigIndexReserveSection(index, document)) {
        return kConfigErrNoMemory;
    }
    ConfigSection *section = ConfigSectionCreate(name, document->sorted);
    if (!section) {
        return kConfigErrNoMemory;
    }
    if (!RecordListAppend(document->sections, &section)) {
        // The list takes over the section only when the append succeeds; until then it has to be
        // destroyed here.
        ConfigSectionDestroy(section);
        return kConfigErrNoMemory;
    }
    ConfigIndexAddSection(index, document);
    *current = section;
    return kConfigOk;
}

// With merging on, a repeated header reopens the stored section: [a], [b], [a] leaves two
// sections, keys after the third header go to the first one, and its line number becomes that of
// the third header. Without merging, each header appends a section.
ConfigStatus StoreSection(ConfigFile *document, const char *name, int32_t lineNumber,
                          ConfigSection **current, ConfigIndex *index) {
    ConfigSection *found =
        document->mergeDuplicates ? ConfigIndexFindSection(index, document, name) : nullptr;
    if (found) {
        *current = found;
    } else {
        ConfigStatus status = AppendSection(document, name, current, index);
        if (status < 0) {
            return status;
        }
    }
    (*current)->lineNumber = lineNumber;
    return kConfigOk;
}

ConfigStatus StoreEntry(ConfigFile *document, const char *key, const char *value,
                        int32_t lineNumber, ConfigSection **current, ConfigIndex *index) {
    // *current is null only until the first section is stored, so one read creates at most one
    // implicit section. In strict syntax these early keys are dropped without being recorded as
    // errors.
    if (!*current) {
        // Loose syntax keeps key lines before the first header in an implicit section.
        if (!(document->flags & kConfigLooseSyntax)) {
            return kConfigOk;
        }
        ConfigStatus status = AppendSection(document, "(null)", current, index);
        if (status < 0) {
            return status;
        }
        (*current)->lineNumber = -1;
    }
    ConfigEntry *found = document->mergeDuplicates
                             ? ConfigIndexFindEntry(index, *current, document->caseSensitive, key)
                             : nullptr;
    if (found) {
        char *copy = CopyTrimmed(value);
        if (!copy) {
            return kConfigErrNoMemory;
        }
        HeapFree(found->value);
        found->value = copy;
        StripValueQuotes(found, document->flags);
        found->lineNumber = lineNumber;
        return kConfigOk;
    }
    // Same order as in AppendSection: reserve, create, append, then index, so a failure at any
    // step leaves no half-registered entry.
    if (!ConfigIndexReserveEntry(index, *current)) {
        return kConfigErrNoMemory;
    }
    ConfigEntry *entry = ConfigEntryCreate(key, value, document->flags);
    if (!entry) {
        return kConfigErrNoMemory;
    }
    if (!RecordListAppend((*current)->entries, &entry)) {
        ConfigEntryDestroy(entry);
        return kConfigErrNoMemory;
    }
    ConfigIndexAddEntry(index, *current);
    entry->lineNumber = lineNumber;
    return kConfigOk;
}

ConfigStatus StoreLine(ConfigFile *document, LineBuffers *buffers, int32_t lineNumber,
                       ConfigSection **current, ConfigIndex *index) {
    // The buffers are reused for every line; clearing them keeps an earlier line's text from
    // showing through where the parser writes nothing.
    buffers->section[0] = '\0';
    buffers->key[0] = '\0';
    buffers->value[0] = '\0';
    int32_t loose = (document->flags & kConfigLooseSyntax) ? 1 : 0;
    LineKind kind =
        ParseConfigLine(loose, buffers->line, buffers->section, buffers->key, buffers->value);
    // Whether a key with an empty value is an entry or an error depends on the flags, so it is
    // settled here before the dispatch.
    if (kind == kLineEmptyValue) {
        kind = (document->flags & kConfigAcceptEmptyValue) ? kLineKeyValue : kLineError;
    }
    switch (kind) {
    case kLineSection:
        return StoreSection(document, buffers->section, lineNumber, current, index);
    case kLineKeyValue:
        return StoreEntry(document, buffers->key, buffers->value, lineNumber, current, index);
    case kLineError:
        // -1 means no error so far, so only the first bad line is remembered. A bad line is
        // skipped and reading goes on.
        if (document->firstErrorLine == -1) {
            document->firstErrorLine = lineNumber;
        }
        return kConfigOk;
    default:
        return kConfigOk;
    }
}

ConfigStatus ReadLines(ConfigFile *document, LineReader *reader, LineBuffers *buffers,
                       ConfigIndex *index) {
    ConfigSection *current = nullptr;
    for (;;) {
        int32_t endOfStream = 0;
        int32_t complete = 0;
        // The count passed leaves out the byte for the NUL: a 256-byte buffer is offered as room
        // for 255 characters.
        ConfigStatus status =
            LineReaderReadLine(reader, buffers->line, static_cast<int32_t>(buffers->size - 1),
                               &endOfStream, &complete);
        if (status < 0) {
            return status;
        }
        if (endOfStream) {
            return kConfigOk;
        }
        int32_t lineNumber = reader->linesCompleted;
        while (!endOfStream && !complete) {
            // The line did not fit: go on reading it on the NUL behind its text so far.
            size_t oldSize = buffers->size;
            if (!GrowLineBuffers(buffers)) {
                return kConfigErrNoMemory;
            }
            // After a full first read of 256 bytes, the text fills indexes 0 to 254 and the NUL is
            // at 255. With the buffer grown to 512, reading resumes at 255 with room for 256
            // characters, up to index 510, which leaves 511 for the new NUL.
            status = LineReaderReadLine(reader, buffers->line + oldSize - 1,
                                        static_cast<int32_t>(oldSize), &endOfStream, &complete);
            if (status < 0) {
                return status;
            }
            lineNumber = reader->linesCompleted;
        }
        if (endOfStream) {
            // A last line without a line end that filled the buffer exactly.
            lineNumber = reader->linesCompleted + 1;
        }
        status = StoreLine(document, buffers, lineNumber, &current, index);
        // The end of the stream is tested only after storing, so that an unfinished last line is
        // kept and its status becomes the result.
        if (status < 0 || endOfStream) {
            return status;
        }
    }
}

} // namespace

ConfigStatus ReadConfigLines(ConfigFile *document, LineReader *reader) {
    return ReadConfigLinesIndexed(document, reader, 1);
}

ConfigStatus ReadConfigLinesIndexed(ConfigFile *document, LineReader *reader, int32_t useIndex) {
    if (!document || !reader) {
        return kConfigErrNoMemory;
    }
    EmptyConfigFile(document);
    LineBuffers buffers = {};
    buffers.size = kFirstLineSize;
    buffers.line = static_cast<char *>(HeapMalloc(buffers.size));
    buffers.section = static_cast<char *>(HeapMalloc(buffers.size));
    buffers.key = static_cast<char *>(HeapMalloc(buffers.size));
    buffers.value = static_cast<char *>(HeapMalloc(buffers.size));
    // Repeated names are only looked for when they are merged.
    bool indexed = useIndex && document->mergeDuplicates;
    ConfigIndex *index = indexed ? ConfigIndexCreate(document->caseSensitive) : nullptr;
    ConfigStatus status = kConfigErrNoMemory;
    // The allocations are checked together. A null index is a failure only when one was wanted; if
    // anything is missing, status keeps the out-of-memory value set above.
    if (buffers.line && buffers.section && buffers.key && buffers.value && (index || !indexed)) {
        status = ReadLines(document, reader, &buffers, index);
    }
    ConfigIndexDestroy(index);
    // Runs on success and failure alike; a buffer whose allocation failed is null, which free
    // accepts.
    FreeLineBuffers(&buffers);
    if (status < 0) {
        return status;
    }
    status = MergeLineKeys(document);
    if (status >= 0 && document->sorted) {
        SortConfigFile(document);
    }
    return status;
}
