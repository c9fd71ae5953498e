#include "config/load/ReadConfigLines.h"

#include "config/base/Heap.h"
#include "config/document/ConfigEntry.h"
#include "config/document/ConfigLookup.h"
#include "config/document/ConfigNameOrder.h"
#include "config/document/LineParser.h"
#include "config/index/ConfigIndex.h"
#include "config/load/LineKeys.h"
#include "config/load/SortConfigFile.h"
#include "config/text/ConfigStrings.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr size_t kFirstLineSize = 256;

// The room handed to the line reader is a signed 32-bit count: a buffer that would need more
// is refused as out of memory.
constexpr size_t kLargestLineSize = size_t{1} << 31;

// The line's text. Its pieces are NUL-terminated where they stand in it (the byte behind a piece
// is a separator, whitespace, "]" or the line's own NUL), so no copies of them are needed.
struct LineBuffers {
    char *line;
    size_t size;
    size_t length; // of the text in it
};

// Doubles the buffer, keeping its text so far.
bool GrowLineBuffers(LineBuffers *buffers) {
    if (buffers->size > kLargestLineSize / 2) {
        return false;
    }
    size_t size = buffers->size * 2;
    char *resized = static_cast<char *>(HeapRealloc(buffers->line, size));
    if (!resized) {
        return false;
    }
    buffers->line = resized;
    buffers->size = size;
    return true;
}

// Ends the piece of `length` bytes at `piece` (inside `line`) with a NUL and returns it.
char *EndPiece(char *line, const char *piece, size_t length) {
    char *start = line + (piece - line);
    start[length] = '\0';
    return start;
}

void EmptyConfigFile(ConfigFile *document) {
    ConfigFileDestroySections(document);
    document->firstErrorLine = -1;
    document->lastSection = nullptr;
    document->sectionsOrder = kConfigOrderNone;
}

// Everything one load works with, passed alone from step to step.
struct ConfigLoader {
    ConfigFile *document;
    LineReader *reader;
    LineBuffers buffers;
    ConfigSection *current;  // the section of the last header, or none yet
    int32_t currentPosition; // its position in the document's sections, for the index
    ConfigIndex *index;      // null: names are not merged (or, in tests, searched front to back)
    LinePieces pieces;       // of the current line, each NUL-terminated in the line buffer
    int32_t lineNumber;
    // The first and last positions of sections that got a key "... Line1", where runs may begin
    // (0: none yet).
    int32_t firstPartsFrom;
    int32_t firstPartsTo;
};

ConfigStatus AppendSection(ConfigLoader *loader, const ConfigIndexName *name) {
    ConfigFile *document = loader->document;
    if (!ConfigIndexReserveSection(loader->index, document)) {
        return kConfigErrNoMemory;
    }
    ConfigSection *section = ConfigSectionCreate(name->text, document->sorted);
    if (!section) {
        return kConfigErrNoMemory;
    }
    if (!RecordListAppend(document->sections, &section)) {
        ConfigSectionDestroy(section);
        return kConfigErrNoMemory;
    }
    ConfigIndexAddSection(loader->index, document, name);
    loader->current = section;
    loader->currentPosition = RecordListCount(document->sections);
    return kConfigOk;
}

ConfigStatus StoreSection(ConfigLoader *loader) {
    ConfigIndexName name = {loader->pieces.section, 0, 0};
    int32_t position = 0;
    ConfigSection *found =
        loader->document->mergeDuplicates
            ? ConfigIndexFindSection(loader->index, loader->document, &name, &position)
            : nullptr;
    if (found) {
        loader->current = found;
        loader->currentPosition = position;
    } else {
        ConfigStatus status = AppendSection(loader, &name);
        if (status < 0) {
            return status;
        }
    }
    loader->current->lineNumber = loader->lineNumber;
    return kConfigOk;
}

bool IsFirstLinePart(const char *key, size_t length) {
    // Such a key ends in its number: most keys are told apart by their last byte alone.
    if (length == 0 || key[length - 1] != '1') {
        return false;
    }
    int32_t isLinePart = 0;
    int32_t number = 0;
    ParseLineSuffix(key, &isLinePart, &number, nullptr);
    return isLinePart && number == 1;
}

ConfigStatus StoreEntry(ConfigLoader *loader) {
    ConfigFile *document = loader->document;
    if (!loader->current) {
        // Loose syntax keeps key lines before the first header in an implicit section.
        if (!(document->flags & kConfigLooseSyntax)) {
            return kConfigOk;
        }
        ConfigIndexName implicit = {"(null)", 0, 0};
        ConfigStatus status = AppendSection(loader, &implicit);
        if (status < 0) {
            return status;
        }
        loader->current->lineNumber = -1;
    }
    const LinePieces &pieces = loader->pieces;
    ConfigIndexName key = {pieces.key, 0, 0};
    ConfigEntry *found =
        document->mergeDuplicates
            ? ConfigIndexFindEntry(loader->index, loader->current, loader->currentPosition,
                                   document->caseSensitive, &key)
            : nullptr;
    if (found) {
        int32_t quote = 0;
        char *copy = CopyValueUnquoted(pieces.value, pieces.valueLength, document->flags, &quote);
        if (!copy) {
            return kConfigErrNoMemory;
        }
        ConfigEntryReplaceValue(found, copy);
        found->quoteChar = quote;
        found->lineNumber = loader->lineNumber;
        return kConfigOk;
    }
    if (!ConfigIndexReserveEntry(loader->index, loader->current, loader->currentPosition)) {
        return kConfigErrNoMemory;
    }
    ConfigEntry *entry = ConfigEntryCreateTrimmed(pieces.key, pieces.keyLength, pieces.value,
                                                  pieces.valueLength, document->flags);
    if (!entry) {
        return kConfigErrNoMemory;
    }
    if (!RecordListAppend(loader->current->entries, &entry)) {
        ConfigEntryDestroy(entry);
        return kConfigErrNoMemory;
    }
    ConfigIndexAddEntry(loader->index, loader->current, loader->currentPosition, &key);
    entry->lineNumber = loader->lineNumber;
    // A repeated key keeps the key first written, so only new entries can begin a run.
    if (IsFirstLinePart(entry->key, pieces.keyLength)) {
        // A section found without the index has no known position: then every section counts.
        int32_t position = loader->currentPosition;
        int32_t from = position > 0 ? position : 1;
        int32_t to = position > 0 ? position : INT32_MAX;
        if (loader->firstPartsFrom == 0 || from < loader->firstPartsFrom) {
            loader->firstPartsFrom = from;
        }
        if (to > loader->firstPartsTo) {
            loader->firstPartsTo = to;
        }
    }
    return kConfigOk;
}

ConfigStatus StoreLine(ConfigLoader *loader) {
    char *line = loader->buffers.line;
    LinePieces &pieces = loader->pieces;
    ConfigFlags flags = loader->document->flags;
    int32_t loose = (flags & kConfigLooseSyntax) ? 1 : 0;
    LineKind kind = FindLinePieces(loose, line, loader->buffers.length, &pieces);
    if (kind == kLineSection) {
        pieces.section = EndPiece(line, pieces.section, pieces.sectionLength);
    } else if (kind == kLineKeyValue || kind == kLineEmptyValue) {
        // Each end lies behind its piece and before the next one: the key ends at the latest on
        // the separator, and the value begins behind it.
        pieces.value = EndPiece(line, pieces.value, pieces.valueLength);
        pieces.key = EndPiece(line, pieces.key, pieces.keyLength);
    }
    if (kind == kLineEmptyValue) {
        kind = (flags & kConfigAcceptEmptyValue) ? kLineKeyValue : kLineError;
    }
    switch (kind) {
    case kLineSection:
        return StoreSection(loader);
    case kLineKeyValue:
        return StoreEntry(loader);
    case kLineError:
        if (loader->document->firstErrorLine == -1) {
            loader->document->firstErrorLine = loader->lineNumber;
        }
        return kConfigOk;
    default:
        return kConfigOk;
    }
}

ConfigStatus ReadLines(ConfigLoader *loader) {
    LineBuffers *buffers = &loader->buffers;
    LineReader *reader = loader->reader;
    for (;;) {
        int32_t endOfStream = 0;
        int32_t complete = 0;
        ConfigStatus status =
            LineReaderReadLine(reader, buffers->line, static_cast<int32_t>(buffers->size - 1),
                               &endOfStream, &complete);
        if (status < 0) {
            return status;
        }
        if (endOfStream) {
            return kConfigOk;
        }
        loader->lineNumber = reader->linesCompleted;
        buffers->length = static_cast<size_t>(reader->lastStored);
        while (!endOfStream && !complete) {
            // The line did not fit: go on reading it on the NUL behind its text so far.
            size_t oldSize = buffers->size;
            if (!GrowLineBuffers(buffers)) {
                return kConfigErrNoMemory;
            }
            status = LineReaderReadLine(reader, buffers->line + oldSize - 1,
                                        static_cast<int32_t>(oldSize), &endOfStream, &complete);
            if (status < 0) {
                return status;
            }
            loader->lineNumber = reader->linesCompleted;
            buffers->length = oldSize - 1 + static_cast<size_t>(reader->lastStored);
        }
        if (endOfStream) {
            // A last line without a line end that filled the buffer exactly.
            loader->lineNumber = reader->linesCompleted + 1;
        }
        status = StoreLine(loader);
        if (status < 0 || endOfStream) {
            return status;
        }
    }
}

// The load, with repeated names found through `index` (null when they are not merged).
ConfigStatus ReadConfigLinesWith(ConfigFile *document, LineReader *reader, ConfigIndex *index) {
    if (!document || !reader) {
        return kConfigErrNoMemory;
    }
    EmptyConfigFile(document);
    ConfigLoader loader = {};
    loader.document = document;
    loader.reader = reader;
    loader.index = index;
    LineBuffers &buffers = loader.buffers;
    buffers.size = kFirstLineSize;
    buffers.line = static_cast<char *>(HeapMalloc(buffers.size));
    ConfigStatus status = kConfigErrNoMemory;
    if (buffers.line) {
        status = ReadLines(&loader);
    }
    HeapFree(buffers.line);
    if (status < 0) {
        return status;
    }
    // Without a part numbered 1 no run can begin: the join pass would change nothing there.
    if (loader.firstPartsFrom != 0) {
        status = MergeLineKeys(document, index, loader.firstPartsFrom, loader.firstPartsTo);
    }
    if (status >= 0 && document->sorted && !(document->flags & kConfigLookupOnly)) {
        SortConfigFile(document);
    }
    return status;
}

} // namespace

ConfigStatus ReadConfigLines(ConfigFile *document, LineReader *reader) {
    // The index lives here and allocates only as names enter it, each growth a failure of the
    // load like any other: there is no slower load to fall back to.
    ConfigIndex index;
    ConfigIndexInit(&index, document ? document->caseSensitive : 0);
    bool merged = document && document->mergeDuplicates;
    ConfigStatus status = ReadConfigLinesWith(document, reader, merged ? &index : nullptr);
    ConfigIndexRelease(&index);
    return status;
}

#ifdef QZ_TEST_ENTRIES
// For the tests that compare the load against one that searches the lists front to back (their
// header tests/config/common/ReadConfigLinesForTests.h says so too); no shipped build has it.
ConfigStatus ReadConfigLinesIndexed(ConfigFile *document, LineReader *reader, int32_t useIndex);

ConfigStatus ReadConfigLinesIndexed(ConfigFile *document, LineReader *reader, int32_t useIndex) {
    if (useIndex) {
        return ReadConfigLines(document, reader);
    }
    return ReadConfigLinesWith(document, reader, nullptr);
}
#endif
