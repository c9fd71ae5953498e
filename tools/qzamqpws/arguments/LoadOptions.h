#pragma once

#include "config/base/ConfigStatus.h"
#include "config/document/ConfigFile.h"

#include <cstdint>

namespace qz::tool {

// The document's option fields as the command line sets them; the defaults are the reader's.
struct LoadOptions {
    int32_t sorted = 1;
    int32_t mergeDuplicates = 1;
    int32_t caseSensitive = 0;
    ConfigFlags flags = kConfigStripDoubleQuotes;
};

// Takes one "--..." loading option into `options`; false when `argument` is not one.
bool TakeLoadOption(const char *argument, LoadOptions &options);

// A new document with the options, loaded from `path` (status in `status`); null only when no
// document can be made. The caller destroys it.
ConfigFile *LoadDocument(const char *path, const LoadOptions &options, ConfigStatus &status);

} // namespace qz::tool
