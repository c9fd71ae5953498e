#pragma once

#include "config/base/ConfigStatus.h"
#include "config/document/ConfigFile.h"
#include "config/document/ConfigSection.h"
#include "config/index/ConfigIndex.h"

#include <cstddef>
#include <cstdint>

// Multi-line keys: a run of entries "Name Line1", "Name Line2", ... becomes one entry "Name"
// whose value is the parts' values joined in order.

// Joins every run in the sections at positions first..last of the document (those where a part
// numbered 1 may stand), each section in one pass. With
// mergeDuplicates set, a joined key that equals another key of its section is merged as a
// repeated key line is: one entry stays, at the earlier position with the key first written,
// holding the value, quote and line of whichever comes from the later line. kConfigOk, or
// kConfigErrNoMemory (also for a null document) with the runs joined up to the failure. The keys
// are found through `index`, the load's, which holds the entries where the load put them; with
// a null index (only tests load so) they are searched.
ConfigStatus MergeLineKeys(ConfigFile *document, ConfigIndex *index, int32_t first, int32_t last);

// Whether `key` is a line part: " Line" followed by decimal digits to the end of the key, a
// number that fits a signed 32-bit integer. Sets *isLinePart (0 or 1) and, for a line part, *number
// and *baseLength (the bytes of the key before " Line"); each output may be null.
void ParseLineSuffix(const char *key, int32_t *isLinePart, int32_t *number, size_t *baseLength);
