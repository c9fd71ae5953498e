#include "config/load/SortConfigFile.h"

#include "config/document/ConfigNameOrder.h"
#include "config/index/SortKeys.h"

void SortConfigFile(ConfigFile *document) {
    if (!document) {
        return;
    }
    int32_t order = ConfigOrderFor(document->caseSensitive);
    int32_t count = RecordListCount(document->sections);
    for (int32_t position = 1; position <= count; ++position) {
        ConfigSection *section = ConfigFileSectionAt(document, position);
        SortEntryList(section->entries, document->caseSensitive);
        section->sorted = 1;
        section->entriesOrder = order;
    }
    SortSectionList(document->sections, document->caseSensitive);
    document->sorted = 1;
    document->sectionsOrder = order;
}
