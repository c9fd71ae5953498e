#include "tools/qzamqpws/documents/WriteDocument.h"

#include "config/document/ConfigEntry.h"
#include "config/document/ConfigSection.h"
#include "tools/qzamqpws/documents/DescribeLoadStatus.h"
#include "tools/qzamqpws/text/Escape.h"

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
    // The quotes that loading removed are shown again, each after a ^ (which a stored byte never
    // gives: it shows as ^^), so that they read apart from quotes the value itself holds.
    const char quote[3] = {'^', static_cast<char>(entry->quoteChar), '\0'};
    const char *removed = entry->quoteChar != 0 ? quote : "";
    WriteLineNumber(out, entry->lineNumber);
    TextWriter text(out, TextMode::kPlain);
    WriteStored(text, entry->key, kWholeText, false);
    text.Words("=");
    text.Words(removed);
    WriteStored(text, entry->value, kWholeText, false);
    text.Words(removed);
    text.Words("\n");
}

} // namespace

void WriteDocumentText(FILE *out, const char *path, ConfigStatus status,
                       const ConfigFile *document) {
    {
        TextWriter text(out, TextMode::kPlain);
        text.Words("; ");
        WriteStored(text, path, kWholeText, false);
        text.Words("\n");
    }
    std::fprintf(out, "; status %ld: %s\n", static_cast<long>(status), DescribeLoadStatus(status));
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
        {
            TextWriter text(out, TextMode::kPlain);
            text.Words("[");
            WriteStored(text, section->name, kWholeText, false);
            text.Words("]\n");
        }
        for (int32_t j = 1; j <= RecordListCount(section->entries); ++j) {
            ConfigEntry *entry = ConfigSectionEntryAt(section, j);
            WriteEntry(out, entry);
        }
    }
}

} // namespace qz::tool
