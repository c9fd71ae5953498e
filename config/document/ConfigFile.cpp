#include "config/document/ConfigFile.h"

#include "config/base/Heap.h"
#include "config/document/ConfigNameOrder.h"

namespace {

constexpr uint32_t kValueBufferSize = 256;

} // namespace

ConfigFile *CreateConfigFile() {
    ConfigFile *document = static_cast<ConfigFile *>(HeapCalloc(1, sizeof(ConfigFile)));
    if (!document) {
        return nullptr;
    }
    document->sections = RecordListCreate();
    document->valueBuffer = ByteBlockCreate(kValueBufferSize);
    document->sorted = 1;
    document->mergeDuplicates = 1;
    document->caseSensitive = 0;
    document->lastLineNumber = -1;
    document->flags = kConfigStripDoubleQuotes;
    document->firstErrorLine = -1;
    document->lastSection = nullptr;
    document->sectionsOrder = kConfigOrderNone;
    if (!document->sections || !document->valueBuffer) {
        DestroyConfigFile(document);
        return nullptr;
    }
    return document;
}

void DestroyConfigFile(ConfigFile *document) {
    if (!document) {
        return;
    }
    ConfigFileDestroySections(document);
    RecordListDestroy(document->sections);
    ByteBlockDestroy(document->valueBuffer);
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
