#include "tools/qzamqpws/documents/WriteDocument.h"

#include "config/document/ConfigEntry.h"
#include "config/document/ConfigSection.h"
#include "tools/qzamqpws/documents/DescribeLoadStatus.h"
#include "tools/qzamqpws/text/JsonText.h"

namespace qz::tool {

// Each text goes out as it is escaped: a value of any size costs no more memory than the
// document already holds.
void WriteDocumentJson(FILE *out, const FileTarget &file, ConfigStatus status,
                       const ConfigFile *document) {
    std::fputc('{', out);
    WriteJsonPath(out, file);
    std::fprintf(out, ",\"status\":%ld,", static_cast<long>(status));
    WriteJsonMember(out, "statusText", DescribeLoadStatus(status));
    std::fprintf(out, ",\"firstErrorLine\":%ld,\"sections\":[",
                 static_cast<long>(document != nullptr ? document->firstErrorLine : -1));
    const int32_t sections = document != nullptr ? RecordListCount(document->sections) : 0;
    for (int32_t i = 1; i <= sections; ++i) {
        ConfigSection *section = ConfigFileSectionAt(document, i);
        std::fputs(i > 1 ? ",{" : "{", out);
        WriteJsonMember(out, "name", section->name);
        // Only the section that --loose makes for keys before the first header has no line.
        if (section->lineNumber < 0) {
            std::fputs(",\"implicit\":true", out);
        }
        std::fprintf(out, ",\"line\":%ld,\"entries\":[", static_cast<long>(section->lineNumber));
        for (int32_t j = 1; j <= RecordListCount(section->entries); ++j) {
            ConfigEntry *entry = ConfigSectionEntryAt(section, j);
            std::fputs(j > 1 ? ",{" : "{", out);
            WriteJsonMember(out, "key", entry->key);
            std::fputc(',', out);
            WriteJsonMember(out, "value", entry->value);
            std::fprintf(out, ",\"line\":%ld,\"quote\":%ld}", static_cast<long>(entry->lineNumber),
                         static_cast<long>(entry->quoteChar));
        }
        std::fputs("]}", out);
    }
    std::fputs("]}\n", out);
}

} // namespace qz::tool
