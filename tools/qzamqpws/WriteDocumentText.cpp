#include "tools/qzamqpws/WriteDocument.h"

#include "config/ConfigEntry.h"
#include "config/ConfigSection.h"
#include "tools/qzamqpws/DescribeLoadStatus.h"
#include "tools/qzamqpws/Escape.h"

#include <string>

namespace qz::tool {

namespace {

// A line number in a fixed column; "-" for a record that no line made.
void WriteLineNumber(FILE *out, int32_t line) {
    if (line > 0) {
        std::fprintf(out, "%6ld  ", static_cast<long>(line));
    } else {
        std::fputs("     -  ", out);
    }
}

void WriteEntry(FILE *out, const ConfigEntry *entry) {
    // The quotes that loading stripped are shown again: the text reads back the same.
    std::string quote;
    if (entry->quoteChar != 0) {
        quote = static_cast<char>(entry->quoteChar);
    }
    WriteLineNumber(out, entry->lineNumber);
    std::fprintf(out, "%s=%s%s%s\n", IniText(entry->key).c_str(), quote.c_str(),
                 IniText(entry->value).c_str(), quote.c_str());
}

} // namespace

void WriteDocumentText(FILE *out, const char *path, ConfigStatus status,
                       const ConfigFile *document) {
    std::fprintf(out, "; %s\n; status %ld: %s\n", path, static_cast<long>(status),
                 DescribeLoadStatus(status));
    if (document == nullptr) {
        return;
    }
    if (document->firstErrorLine > 0) {
        std::fprintf(out, "; first malformed line: %ld\n",
                     static_cast<long>(document->firstErrorLine));
    } else {
        std::fputs("; first malformed line: none\n", out);
    }
    for (int32_t i = 1; i <= RecordListCount(document->sections); ++i) {
        ConfigSection *section = ConfigFileSectionAt(document, i);
        WriteLineNumber(out, section->lineNumber);
        std::fprintf(out, "[%s]\n", IniText(section->name).c_str());
        for (int32_t j = 1; j <= RecordListCount(section->entries); ++j) {
            ConfigEntry *entry = ConfigSectionEntryAt(section, j);
            WriteEntry(out, entry);
        }
    }
}

} // namespace qz::tool
