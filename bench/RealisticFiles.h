#pragma once

#include "bench/BenchWriter.h"

#include <cstdint>

// Files as people and tools write them: names in file order but not in name order (Key_9 after
// Key_10 sorts behind it; words vary), mixed case and lengths, comments and blank lines, and the
// section "Service" with "Tags = ZentrixDebug" halfway through. Entries are key lines, or
// sections for WriteRealisticSections.
void WriteTypical(BenchWriter &out);                             // the 2 KB web-service file
void WriteRealistic(BenchWriter &out, uint64_t bytes);           // sections of 1 to 40 keys
void WriteRealisticKeys(BenchWriter &out, int64_t keys);         // one section of them all
void WriteRealisticSections(BenchWriter &out, int64_t sections); // 1 or 2 keys each

// The earlier files, numbered with leading zeros: their names arrive already in name order.
void WriteSortedKeys(BenchWriter &out, int64_t keys);
void WriteSortedSections(BenchWriter &out, int64_t sections);

// The section that the lookup wants, for the files of other shapes too.
void WriteServiceSection(BenchWriter &out);
