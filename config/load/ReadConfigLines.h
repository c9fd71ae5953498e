#pragma once

#include "config/base/ConfigStatus.h"
#include "config/document/ConfigFile.h"
#include "config/text/LineReader.h"

// Empties the document and fills it from the reader's lines: sections and entries in file order
// (repeated ones merged as mergeDuplicates says), the first malformed line in firstErrorLine;
// then joins multi-line keys and, with sorted set, sorts. kConfigOk, kConfigErrNoMemory or the
// reader's failure; after a failure the document holds what was stored so far, in file order.
ConfigStatus ReadConfigLines(ConfigFile *document, LineReader *reader);
