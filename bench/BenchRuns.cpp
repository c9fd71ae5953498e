#include "bench/BenchRuns.h"

#include "config/document/ConfigFile.h"
#include "config/document/ConfigLookup.h"
#include "config/load/ConfigLoad.h"

// Plain bytes, as this reader takes them: no UTF-8 checking or conversion; the templates are
// compiled here, as with the library's own header-only form.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <glib.h>
#include <ini.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {

// How INIReader keeps its entries: one map keyed by "section=name", case folded.
using IniMap = std::map<std::string, std::string>;

// Used for both storing and finding, so that case never matters: "Service" and "Tags" give
// "service=tags".
std::string IniKey(const char *section, const char *name) {
    std::string key = std::string(section) + "=" + name;
    for (char &c : key) {
        // tolower is undefined for negative values, which a plain char above 127 can be.
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

int StoreIniEntry(void *user, const char *section, const char *name, const char *value) {
    (*static_cast<IniMap *>(user))[IniKey(section, name)] = value;
    // Nonzero tells inih that the entry was accepted. A repeated key overwrites the earlier value,
    // so the last one wins.
    return 1;
}

} // namespace

size_t RunQzamqpws(const std::string &path) {
    ConfigFile *document = CreateConfigFile();
    if (!document) {
        return 0;
    }
    // As the DLL's check loads: for its one lookup.
    document->flags |= kConfigLookupOnly;
    size_t length = 0;
    const char *value = nullptr;
    if (LoadConfigFile(document, path.c_str()) == kConfigOk &&
        ReadServiceTags(document, &value) == 1) {
        length = strlen(value);
    }
    DestroyConfigFile(document);
    return length;
}

size_t RunInih(const std::string &path) {
    IniMap entries;
    // Negative means that the file could not be read or memory ran out. A positive result is the
    // line of the first parse error, and the entries stored are still searched.
    if (ini_parse(path.c_str(), StoreIniEntry, &entries) < 0) {
        return 0;
    }
    auto found = entries.find(IniKey("Service", "Tags"));
    return found != entries.end() ? found->second.size() : 0;
}

size_t RunSimpleIni(const std::string &path) {
    CSimpleIniA ini;
    if (ini.LoadFile(path.c_str()) < 0) {
        return 0;
    }
    const char *value = ini.GetValue("Service", "Tags", nullptr);
    // The string belongs to ini, so it is measured before ini goes out of scope.
    return value ? strlen(value) : 0;
}

size_t RunGKeyFile(const std::string &path) {
    GKeyFile *file = g_key_file_new();
    size_t length = 0;
    if (g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_NONE, nullptr)) {
        gchar *value = g_key_file_get_value(file, "Service", "Tags", nullptr);
        length = value ? strlen(value) : 0;
        // The value is a copy that the caller owns; g_free accepts null, so a missing key needs no
        // branch.
        g_free(value);
    }
    g_key_file_free(file);
    return length;
}

size_t RunCopy(const std::string &path) {
    FILE *in = fopen(path.c_str(), "rb");
    if (!in) {
        return 0;
    }
    static thread_local char buffer[1 << 16];
    std::vector<char *> lines;
    std::string partial; // a line that runs on past the buffer
    bool failed = false;
    // Adds one byte for the terminator, so even an empty line takes a block. A failed malloc sets
    // the flag that stops further reading.
    auto keep = [&](const char *bytes, size_t size) {
        char *line = static_cast<char *>(malloc(size + 1));
        if (!line) {
            failed = true;
            return;
        }
        memcpy(line, bytes, size);
        line[size] = '\0';
        lines.push_back(line);
    };
    size_t got;
    while (!failed && (got = fread(buffer, 1, sizeof buffer, in)) > 0) {
        const char *p = buffer;
        const char *end = buffer + got;
        for (const char *nl;
             (nl = static_cast<const char *>(memchr(p, '\n', static_cast<size_t>(end - p))));
             p = nl + 1) {
            // A line that lies within one buffer is copied straight from it; only one that
            // straddles reads goes through partial. Reads of "ab\ncd" and "ef\ng" keep "ab", then
            // "cdef", and leave "g" for the end.
            if (partial.empty()) {
                keep(p, static_cast<size_t>(nl - p));
            } else {
                partial.append(p, nl);
                keep(partial.data(), partial.size());
                partial.clear();
            }
        }
        partial.append(p, end);
    }
    // A last line without a newline is still kept; a file that ends in a newline adds no empty
    // line here.
    if (!partial.empty()) {
        keep(partial.data(), partial.size());
    }
    (void)fclose(in);
    size_t count = failed ? 0 : lines.size();
    for (char *line : lines) {
        free(line);
    }
    return count;
}

// Register in BenchMain.cpp calls the result directly, so each name in kReaders there needs a
// branch here. PeakRun handles "none" itself.
BenchRun FindBenchRun(const std::string &name) {
    if (name == "qzamqpws") {
        return RunQzamqpws;
    }
    if (name == "inih") {
        return RunInih;
    }
    if (name == "simpleini") {
        return RunSimpleIni;
    }
    if (name == "gkeyfile") {
        return RunGKeyFile;
    }
    if (name == "copy") {
        return RunCopy;
    }
    return nullptr;
}
