// Loads a document from bytes with options chosen by the first byte, then looks up every stored
// section and key, and names taken from the file's lines, and compares each answer with a
// search of the stored lists front to back.

#include "config/document/ConfigLookup.h"
#include "config/document/ConfigNameOrder.h"
#include "config/load/ConfigLoad.h"

#include "tests/fuzz/FuzzDocument.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Every stored section whose name compares equal to `name`.
std::vector<ConfigSection *> SectionsNamed(const ConfigFile *document, const char *name) {
    std::vector<ConfigSection *> found;
    for (int32_t s = 1; s <= RecordListCount(document->sections); ++s) {
        ConfigSection *section = ConfigFileSectionAt(document, s);
        if (CompareConfigKeys(document->caseSensitive, name, section->name) == 0) {
            found.push_back(section);
        }
    }
    return found;
}

std::vector<ConfigEntry *> EntriesNamed(const ConfigSection *section, int32_t caseSensitive,
                                        const char *key) {
    std::vector<ConfigEntry *> found;
    for (int32_t e = 1; e <= RecordListCount(section->entries); ++e) {
        ConfigEntry *entry = ConfigSectionEntryAt(section, e);
        if (CompareConfigKeys(caseSensitive, key, entry->key) == 0) {
            found.push_back(entry);
        }
    }
    return found;
}

// Decoding never lengthens the text.
void CheckDecoded(ConfigFile *document, const char *sectionName, const char *key,
                  const char *stored) {
    const char *decoded = nullptr;
    size_t length = SIZE_MAX;
    int32_t result = GetDecodedValue(document, sectionName, key, &decoded, &length);
    Require(result == 1 && decoded != nullptr);
    Require(decoded == reinterpret_cast<const char *>(document->valueBuffer->data));
    Require(length <= strlen(stored) && decoded[length] == '\0');
    Require(document->valueBuffer->size >= 256 && document->valueBuffer->size > length);
}

// Looks up `key` in the sections named `sectionName` and checks the answer against the lists.
void CheckLookup(ConfigFile *document, const char *sectionName, const char *key) {
    std::vector<ConfigSection *> sections = SectionsNamed(document, sectionName);
    ConfigSection *lastBefore = document->lastSection;
    ConfigSection *section = FindSection(document, sectionName);
    if (sections.empty()) {
        Require(section == nullptr && document->lastSection == lastBefore);
        const char *value = reinterpret_cast<const char *>(1);
        Require(GetConfigValue(document, sectionName, key, &value) == 0 && value == nullptr);
        return;
    }
    // Among equal names the first in list order, so that unrelated names never change it.
    Require(section == sections.front() && document->lastSection == section);
    Require(FindSection(document, sectionName) == section);

    std::vector<ConfigEntry *> entries = EntriesNamed(section, document->caseSensitive, key);
    ConfigEntry *entry = FindEntry(section, document->caseSensitive, key);
    const char *value = reinterpret_cast<const char *>(1);
    int32_t result = GetConfigValue(document, sectionName, key, &value);
    if (entries.empty()) {
        Require(entry == nullptr && result == 0 && value == nullptr);
        return;
    }
    Require(entry == entries.front());
    Require(result == 1 && value == entry->value && document->lastLineNumber == entry->lineNumber);
    CheckDecoded(document, sectionName, key, entry->value);
}

// A name in other clothes: other case and surrounding whitespace (found only when case and
// whitespace are ignored, which CheckLookup works out by itself).
std::string Variant(const std::string &name, unsigned char seed) {
    std::string variant = (seed & 1) ? " " + name + "\t " : name;
    if (seed & 2) {
        for (char &c : variant) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            } else if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
    }
    return variant;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) {
        return 0;
    }
    std::string bytes(reinterpret_cast<const char *>(data) + 1, size - 1);
    ConfigFile *document = CreateConfigFile();
    Require(document != nullptr);
    ApplyOptions(document, OptionsFromByte(data[0]));
    // The options leave the top bit free: it loads for lookups only, whose scan must find what
    // the front-to-back search below finds.
    if ((data[0] & 0x80) != 0) {
        document->flags |= kConfigLookupOnly;
    }
    MemoryStream stream(bytes);
    ConfigStatus status = LoadConfigStream(document, stream.get());
    Require(status == kConfigOk || status == kConfigErrEncoding);

    // Names copied out first: lookups must not depend on the stored strings they compare.
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> keys;
    for (int32_t s = 1; s <= RecordListCount(document->sections); ++s) {
        const ConfigSection *section = ConfigFileSectionAt(document, s);
        names.push_back(section->name);
        keys.emplace_back();
        for (int32_t e = 1; e <= RecordListCount(section->entries); ++e) {
            keys.back().push_back(ConfigSectionEntryAt(section, e)->key);
        }
    }
    for (size_t s = 0; s < names.size(); ++s) {
        for (const std::string &key : keys[s]) {
            CheckLookup(document, names[s].c_str(), key.c_str());
            CheckLookup(document, Variant(names[s], data[0]).c_str(),
                        Variant(key, static_cast<unsigned char>(data[0] >> 2)).c_str());
        }
        CheckLookup(document, names[s].c_str(), "Tags");
    }
    // Names that may or may not be stored: every line of the file, and "Service"/"Tags".
    for (const std::string &line : ReferenceLines(bytes)) {
        std::string name = line.substr(0, line.find('='));
        CheckLookup(document, name.c_str(), name.c_str());
        if (!names.empty()) {
            CheckLookup(document, names[line.size() % names.size()].c_str(), name.c_str());
        }
    }
    const char *tags = reinterpret_cast<const char *>(1);
    size_t length = SIZE_MAX;
    int32_t result = ReadServiceTags(document, &tags, &length);
    Require((result == 1) == (tags != nullptr) && result >= 0);
    Require(tags != nullptr ? tags[length] == '\0' : length == 0);
    DestroyConfigFile(document);
    return 0;
}
