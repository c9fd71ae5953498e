#pragma once

#include "config/base/ConfigStatus.h"
#include "config/document/ConfigFile.h"
#include "config/text/LineReader.h"

#include <cstdint>

// For tests only, in the reader's test builds (QZ_TEST_ENTRIES): ReadConfigLines with repeated
// sections and keys found through its index (useIndex nonzero, what ReadConfigLines does) or by
// searching the lists front to back (0); both give the same document.
ConfigStatus ReadConfigLinesIndexed(ConfigFile *document, LineReader *reader, int32_t useIndex);
