#pragma once

#include "config/ConfigFile.h"
#include "config/ConfigSection.h"
#include "config/ConfigStatus.h"

#include <cstddef>
#include <cstdint>

// Multi-line keys: a run of entries "Name Line1", "Name Line2", ... becomes one entry "Name"
// whose value is the parts' values joined in order.

// Joins every run in every section of the document. kConfigOk, or kConfigErrNoMemory (also for
// a null document) with the runs joined up to the failure.
ConfigStatus MergeLineKeys(ConfigFile *document);

// Finds the first run at or after position `start`: an entry numbered 1 and the entries directly
// behind it numbered other than 1. 1 with *first and *last set, else 0.
int32_t FindLineRun(const ConfigSection *section, int32_t start, int32_t *first, int32_t *last);

// Gives the entry at `first` the joined values of first..last and the base name of its key as
// key, and removes the others. kConfigOk, or kConfigErrNoMemory with nothing changed.
ConfigStatus JoinLineRun(ConfigSection *section, int32_t first, int32_t last);

// Whether `key` is a line part: " Line" followed by decimal digits to the end of the key, a
// number that fits a signed 32-bit integer. Sets *isLinePart (0 or 1) and, for a line part, *number
// and *baseLength (the bytes of the key before " Line"); each output may be null.
void ParseLineSuffix(const char *key, int32_t *isLinePart, int32_t *number, size_t *baseLength);
