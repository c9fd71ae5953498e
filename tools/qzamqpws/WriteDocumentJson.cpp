#include "tools/qzamqpws/WriteDocument.h"

#include "config/ConfigEntry.h"
#include "config/ConfigSection.h"
#include "tools/qzamqpws/Escape.h"

namespace qz::tool {

void WriteDocumentJson(FILE *out, ConfigStatus status, const ConfigFile *document) {
    std::fprintf(out, "{\"status\":%ld,\"firstErrorLine\":%ld,\"sections\":[",
                 static_cast<long>(status),
                 static_cast<long>(document != nullptr ? document->firstErrorLine : -1));
    const int32_t sections = document != nullptr ? RecordListCount(document->sections) : 0;
    for (int32_t i = 1; i <= sections; ++i) {
        ConfigSection *section = ConfigFileSectionAt(document, i);
        std::fprintf(out, "%s{\"name\":%s,\"line\":%ld,\"entries\":[", i > 1 ? "," : "",
                     JsonString(section->name).c_str(), static_cast<long>(section->lineNumber));
        for (int32_t j = 1; j <= RecordListCount(section->entries); ++j) {
            ConfigEntry *entry = ConfigSectionEntryAt(section, j);
            std::fprintf(out, "%s{\"key\":%s,\"value\":%s,\"line\":%ld,\"quote\":%ld}",
                         j > 1 ? "," : "", JsonString(entry->key).c_str(),
                         JsonString(entry->value).c_str(), static_cast<long>(entry->lineNumber),
                         static_cast<long>(entry->quoteChar));
        }
        std::fputs("]}", out);
    }
    std::fputs("]}\n", out);
}

} // namespace qz::tool
