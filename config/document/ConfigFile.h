#pragma once

#include "config/base/ConfigFlags.h"
#include "config/document/ConfigSection.h"
#include "config/records/ByteBlock.h"
#include "config/records/RecordList.h"

#include <cstdint>

// An INI-style configuration file in memory: its sections, the options that govern loading it,
// and the buffer that holds the last decoded value. The option fields (sorted, mergeDuplicates,
// caseSensitive, flags) may be set between CreateConfigFile and a load.
struct ConfigFile {
    RecordList *sections;       // ConfigSection pointers, owned
    ConfigSection *lastSection; // the last section FindSection returned; not owned
    int32_t sorted;             // sort after reading, search sorted lists by halving
    int32_t mergeDuplicates;    // repeated headers and keys continue what is stored
    int32_t caseSensitive;      // strcmp instead of CompareConfigNames
    int32_t lastLineNumber;     // line of the entry GetConfigValue found last
    ByteBlock *valueBuffer;     // the last decoded value, at least 256 bytes, owned
    ConfigFlags flags;
    int32_t firstErrorLine; // first malformed line of the last load, or -1
    // kConfigOrder*: the comparison the sections are known to be in order for
    int32_t sectionsOrder;
};

// An empty document with the default options, or null when memory runs out.
ConfigFile *CreateConfigFile();

// Frees the document and everything it owns. Accepts null.
void DestroyConfigFile(ConfigFile *document);

// Destroys every section and empties the list of them.
void ConfigFileDestroySections(ConfigFile *document);

// The section at a list position (-1 first, 0 last, 1..count), or null when there is none there.
ConfigSection *ConfigFileSectionAt(const ConfigFile *document, int32_t position);
