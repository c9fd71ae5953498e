#include "config/document/ConfigFile.h"

#include "config/base/Heap.h"
#include "config/document/ConfigNameOrder.h"

#include <cstddef>

namespace {

constexpr uint32_t kValueBufferSize = 256;

// Room for the sections of a small file in the document's own block.
constexpr uint32_t kFirstSections = 16;

// A new document is one heap block with its list of sections, room for the first ones, and its
// value buffer's handle; the value's bytes are a block of their own, as they are once a long
// value has grown them.
struct DocumentBlock {
    ConfigFile document;
    RecordList sections;
    unsigned char firstSections[kRecordListHeaderSize + kFirstSections * sizeof(void *)];
    ByteBlock valueBuffer;
};
static_assert(offsetof(DocumentBlock, firstSections) ==
                  offsetof(DocumentBlock, sections) + sizeof(RecordList),
              "the records stand right behind the list's handle");

} // namespace

ConfigFile *CreateConfigFile() {
    // malloc: every field is set below.
    auto *block = static_cast<DocumentBlock *>(HeapMalloc(sizeof(DocumentBlock)));
    if (!block) {
        return nullptr;
    }
    block->valueBuffer = ByteBlock{};
    if (!ByteBlockResize(&block->valueBuffer, kValueBufferSize)) {
        HeapFree(block);
        return nullptr;
    }
    RecordListInitBehind(&block->sections, kFirstSections);
    ConfigFile *document = &block->document;
    *document = ConfigFile{};
    document->sections = &block->sections;
    document->valueBuffer = &block->valueBuffer;
    document->sorted = 1;
    document->mergeDuplicates = 1;
    document->caseSensitive = 0;
    document->lastLineNumber = -1;
    document->flags = kConfigStripDoubleQuotes;
    document->firstErrorLine = -1;
    document->lastSection = nullptr;
    document->sectionsOrder = kConfigOrderNone;
    return document;
}

void DestroyConfigFile(ConfigFile *document) {
    if (!document) {
        return;
    }
    ConfigFileDestroySections(document);
    RecordListRelease(document->sections);
    ByteBlockRelease(document->valueBuffer);
    HeapFree(document);
}

void ConfigFileDestroySections(ConfigFile *document) {
    RecordListDestroyObjects(document->sections, [](void *section) {
        ConfigSectionDestroy(static_cast<ConfigSection *>(section));
    });
}

ConfigSection *ConfigFileSectionAt(const ConfigFile *document, int32_t position) {
    ConfigSection *section = nullptr;
    if (document) {
        RecordListGet(document->sections, &section, position);
    }
    return section;
}
