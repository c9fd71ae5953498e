// Loads a whole document from bytes with every option combination and checks what was stored
// against the lines of the file.

#include "config/document/ConfigNameOrder.h"
#include "config/document/LineParser.h"
#include "config/load/ConfigLoad.h"
#include "config/load/LineKeys.h"

#include "tests/fuzz/FuzzDocument.h"
#include "tests/fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Ties DestroyConfigFile to DocumentPtr, so each return from the fuzz target frees its documents,
// the early one for a refused file included.
struct DocumentDeleter {
    void operator()(ConfigFile *document) const { DestroyConfigFile(document); }
};
using DocumentPtr = std::unique_ptr<ConfigFile, DocumentDeleter>;

// Owned copies of what the parser wrote, with the kind as the flags decide it: after Parse it is
// never kLineEmptyValue.
struct ParsedLine {
    LineKind kind;
    std::string section;
    std::string key;
    std::string value;
};

ParsedLine Parse(const std::string &line, ConfigFlags flags) {
    // A piece is at most the whole line, so line.size() + 1 leaves room for its terminator, and
    // even an empty line gives one byte to write to.
    std::vector<char> section(line.size() + 1), key(line.size() + 1), value(line.size() + 1);
    // The parser leaves outputs that its kind does not use untouched, so each must already read as
    // an empty string.
    section[0] = key[0] = value[0] = '\0';
    ParsedLine parsed;
    parsed.kind = ParseConfigLine((flags & kConfigLooseSyntax) ? 1 : 0, line.c_str(),
                                  section.data(), key.data(), value.data());
    // The line "k=" is a key line with kConfigAcceptEmptyValue and a malformed one without it,
    // which also decides what FirstMalformedLine finds.
    if (parsed.kind == kLineEmptyValue) {
        parsed.kind = (flags & kConfigAcceptEmptyValue) ? kLineKeyValue : kLineError;
    }
    parsed.section = section.data();
    parsed.key = key.data();
    parsed.value = value.data();
    return parsed;
}

// The value an entry made from this line stores: trimmed, quotes stripped as the flags say.
std::string StoredValue(const ParsedLine &parsed, ConfigFlags flags) {
    // ConfigEntryCreate does the trimming and stripping itself, so the expected value follows its
    // rules. The value is copied out before the entry goes.
    ConfigEntry *entry = ConfigEntryCreate(parsed.key.c_str(), parsed.value.c_str(), flags);
    Require(entry != nullptr);
    std::string value = entry->value;
    ConfigEntryDestroy(entry);
    return value;
}

// A line as it is read from the file, with its number checked against the file's lines.
const std::string &LineAt(const std::vector<std::string> &lines, int32_t lineNumber) {
    Require(lineNumber >= 1 && static_cast<size_t>(lineNumber) <= lines.size());
    return lines[static_cast<size_t>(lineNumber) - 1];
}

// Goes back from the entry to its source line and parses that again. If the keys compare equal the
// values must match in full; otherwise the entry must come from joined parts, of which this line
// is the first.
void CheckEntry(const ConfigEntry *entry, const std::vector<std::string> &lines,
                const FuzzOptions &options) {
    Require(entry != nullptr && entry->key != nullptr && entry->value != nullptr);
    Require(entry->key[0] != '\0');
    // A recorded quote character needs the flag that strips its kind; 0 passes under all flags.
    Require(entry->quoteChar == 0 ||
            (entry->quoteChar == '"' && (options.flags & kConfigStripDoubleQuotes)) ||
            (entry->quoteChar == '\'' && (options.flags & kConfigStripSingleQuotes)));
    ParsedLine parsed = Parse(LineAt(lines, entry->lineNumber), options.flags);
    Require(parsed.kind == kLineKeyValue);
    std::string value = StoredValue(parsed, options.flags);
    if (CompareConfigKeys(options.caseSensitive, parsed.key.c_str(), entry->key) == 0) {
        Require(value == entry->value);
        return;
    }
    // The first part of a multi-line key: the entry holds the joined values under the base name.
    // The line may be one that replaced the part's value, its key written in another case, or
    // the part of a later run whose joined key equals the entry's and was merged into it.
    Require(strncmp(entry->value, value.c_str(), value.size()) == 0);
    // The 5 is the length of " Line". With entry key "Tags" and line key "tags line1", 10 exceeds
    // 4 + 5, the tail is "1" and part becomes "Tags Line1". Rebuilding it from the stored key lets
    // a suffix in another case be recognised when case is ignored.
    size_t baseLength = strlen(entry->key);
    if (parsed.key.size() > baseLength + 5) {
        std::string part = entry->key + std::string(" Line") + parsed.key.substr(baseLength + 5);
        int32_t isLinePart = 0;
        int32_t number = 0;
        size_t partBase = 0;
        ParseLineSuffix(part.c_str(), &isLinePart, &number, &partBase);
        if (CompareConfigKeys(options.caseSensitive, parsed.key.c_str(), part.c_str()) == 0 &&
            isLinePart == 1 && number == 1 && partBase == baseLength) {
            return;
        }
    }
    // Otherwise the suffix is read from the line's own key. This serves a base name that compares
    // equal to the stored key but differs in length, where the fixed offset above would cut at the
    // wrong place.
    int32_t isLinePart = 0;
    int32_t number = 0;
    size_t partBase = 0;
    ParseLineSuffix(parsed.key.c_str(), &isLinePart, &number, &partBase);
    Require(isLinePart == 1 && number == 1);
    std::string base = parsed.key.substr(0, partBase);
    Require(CompareConfigKeys(options.caseSensitive, base.c_str(), entry->key) == 0);
}

void CheckSection(const ConfigSection *section, const std::vector<std::string> &lines,
                  const FuzzOptions &options) {
    Require(section != nullptr && section->name != nullptr && section->entries != nullptr);
    // A line number of -1 marks a section without a header line. It must be handled before LineAt,
    // which traps on it.
    if (section->lineNumber == -1) {
        Require((options.flags & kConfigLooseSyntax) && strcmp(section->name, "(null)") == 0);
    } else {
        ParsedLine parsed = Parse(LineAt(lines, section->lineNumber), options.flags);
        Require(parsed.kind == kLineSection);
        Require(CompareConfigKeys(options.caseSensitive, parsed.section.c_str(), section->name) ==
                0);
        // With merging, several headers may share one section, so equality under the comparison is
        // enough; without it the spelling must be exactly that of the header.
        if (!options.mergeDuplicates) {
            Require(parsed.section == section->name);
        }
    }
    for (int32_t i = 1; i <= RecordListCount(section->entries); ++i) {
        CheckEntry(ConfigSectionEntryAt(section, i), lines, options);
    }
}

// File order: with every header and key line stored apart, line numbers ascend through the
// sections and their entries.
void CheckFileOrder(const ConfigFile *document) {
    int32_t previous = -2;
    for (int32_t s = 1; s <= RecordListCount(document->sections); ++s) {
        const ConfigSection *section = ConfigFileSectionAt(document, s);
        Require(section->lineNumber > previous);
        previous = section->lineNumber;
        for (int32_t e = 1; e <= RecordListCount(section->entries); ++e) {
            const ConfigEntry *entry = ConfigSectionEntryAt(section, e);
            Require(entry->lineNumber > previous);
            previous = entry->lineNumber;
        }
    }
}

// Compares neighbours only, which suffices for a consistent order. Lists of zero or one record
// pass. With distinct, equal neighbours fail too.
template <typename Name>
void CheckInOrder(const RecordList *list, int32_t caseSensitive, bool distinct, Name name) {
    for (int32_t i = 2; i <= RecordListCount(list); ++i) {
        int32_t order = CompareConfigKeys(caseSensitive, name(i - 1), name(i));
        Require(distinct ? order < 0 : order <= 0);
    }
}

// Equal names may stand side by side unless duplicates were merged, so the strict order is asked
// for only then.
void CheckSorted(const ConfigFile *document, const FuzzOptions &options, bool uniqueKeys) {
    bool merged = options.mergeDuplicates != 0;
    CheckInOrder(document->sections, options.caseSensitive, merged,
                 [&](int32_t i) { return ConfigFileSectionAt(document, i)->name; });
    for (int32_t s = 1; s <= RecordListCount(document->sections); ++s) {
        const ConfigSection *section = ConfigFileSectionAt(document, s);
        CheckInOrder(section->entries, options.caseSensitive, merged && uniqueKeys,
                     [&](int32_t i) { return ConfigSectionEntryAt(section, i)->key; });
    }
}

// Everything a document holds, as text, independent of the order of its lists.
std::vector<std::string> Contents(const ConfigFile *document) {
    std::vector<std::string> sections;
    for (int32_t s = 1; s <= RecordListCount(document->sections); ++s) {
        const ConfigSection *section = ConfigFileSectionAt(document, s);
        std::vector<std::string> entries;
        for (int32_t e = 1; e <= RecordListCount(section->entries); ++e) {
            const ConfigEntry *entry = ConfigSectionEntryAt(section, e);
            // The strings end at their first NUL, so a NUL between fields keeps key "ab" with
            // value "c" apart from key "a" with value "bc".
            entries.push_back(std::string(entry->key) + '\0' + entry->value + '\0' +
                              std::to_string(entry->lineNumber) + '\0' +
                              std::to_string(entry->quoteChar));
        }
        std::sort(entries.begin(), entries.end());
        std::string text = std::string(section->name) + '\0' + std::to_string(section->lineNumber);
        for (const std::string &entry : entries) {
            text += '\1' + entry;
        }
        sections.push_back(text);
    }
    // Entries were sorted within their section and now the sections are, so two documents compare
    // equal whatever the order of their lists.
    std::sort(sections.begin(), sections.end());
    return sections;
}

// Returns a number counted from 1, or -1 when no line is malformed, to match firstErrorLine. A
// blank line counts as malformed, since the parser finds no key in it; a comment line does not.
int32_t FirstMalformedLine(const std::vector<std::string> &lines, ConfigFlags flags) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (Parse(lines[i], flags).kind == kLineError) {
            return static_cast<int32_t>(i + 1);
        }
    }
    return -1;
}

DocumentPtr Load(const std::string &bytes, const FuzzOptions &options, ConfigStatus *status) {
    DocumentPtr document(CreateConfigFile());
    Require(document != nullptr);
    // Something to lose: a refused file must leave it as it was.
    MemoryStream old("[Old]\nk=v\n");
    // Runs before ApplyOptions, so [Old] is loaded under the options a new document starts with,
    // whatever the input chose.
    Require(LoadConfigStream(document.get(), old.get()) == kConfigOk);
    ApplyOptions(document.get(), options);
    MemoryStream stream(bytes);
    *status = LoadConfigStream(document.get(), stream.get());
    return document;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) {
        return 0;
    }
    FuzzOptions options = OptionsFromByte(data[0]);
    std::string bytes(reinterpret_cast<const char *>(data) + 1, size - 1);

    ConfigStatus status = kConfigOk;
    FuzzOptions inFileOrder = options;
    // CheckFileOrder needs the lists unsorted. Both loads set sorted themselves, so the lowest bit
    // of the first byte changes nothing here.
    inFileOrder.sorted = 0;
    DocumentPtr document = Load(bytes, inFileOrder, &status);
    if (HasWideMark(bytes)) {
        Require(status == kConfigErrEncoding);
        // The refusal must come before the old contents are dropped: [Old] is still the one
        // section.
        Require(RecordListCount(document->sections) == 1 &&
                strcmp(ConfigFileSectionAt(document.get(), 1)->name, "Old") == 0);
        return 0;
    }
    Require(status == kConfigOk);

    std::vector<std::string> lines = ReferenceLines(WithoutUtf8Mark(bytes));
    Require(document->firstErrorLine == FirstMalformedLine(lines, options.flags));
    for (int32_t s = 1; s <= RecordListCount(document->sections); ++s) {
        CheckSection(ConfigFileSectionAt(document.get(), s), lines, options);
    }
    // Merging can leave an entry with the number of a later line that replaced its value, so
    // ascending numbers are required only without it.
    if (!options.mergeDuplicates) {
        CheckFileOrder(document.get());
    }

    // The sort only reorders: the same contents, now in name order.
    DocumentPtr sorted = Load(
        bytes,
        [&] {
            FuzzOptions withSort = options;
            withSort.sorted = 1;
            return withSort;
        }(),
        &status);
    Require(status == kConfigOk);
    // Line numbers and quote characters are part of the comparison, so with merging both loads
    // must also keep the same one of several duplicates.
    Require(Contents(sorted.get()) == Contents(document.get()));
    // With merging every key of a section stands once, joined ones included.
    CheckSorted(sorted.get(), options, true);
    return 0;
}
