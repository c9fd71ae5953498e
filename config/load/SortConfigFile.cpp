#include "config/load/SortConfigFile.h"

#include "config/document/ConfigNameOrder.h"
#include "config/index/SortKeys.h"

namespace {

// A file written in order, as a tool writes it, is read in order: one pass over the list tells,
// and spares the sort its array of keys, the largest block of such a load.
void SortListUnlessInOrder(RecordList *list, int32_t caseSensitive,
                           RecordComparator (*comparatorFor)(int32_t caseSensitive),
                           int32_t (*sort)(RecordList *list, int32_t caseSensitive)) {
    if (!RecordListInStrictOrder(list, comparatorFor(caseSensitive))) {
        (void)sort(list, caseSensitive);
    }
}

} // namespace

void SortConfigFile(ConfigFile *document) {
    if (!document) {
        return;
    }
    int32_t order = ConfigOrderFor(document->caseSensitive);
    int32_t count = RecordListCount(document->sections);
    for (int32_t position = 1; position <= count; ++position) {
        ConfigSection *section = ConfigFileSectionAt(document, position);
        SortListUnlessInOrder(section->entries, document->caseSensitive, EntryOrderComparator,
                              SortEntryList);
        section->sorted = 1;
        section->entriesOrder = order;
    }
    SortListUnlessInOrder(document->sections, document->caseSensitive, SectionOrderComparator,
                          SortSectionList);
    document->sorted = 1;
    document->sectionsOrder = order;
}
