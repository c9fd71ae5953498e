#pragma once

#include "bench/BenchWriter.h"

#include <cstdint>

// Shapes that make a careless load superlinear, written until the file reaches `bytes`; each has
// the section "Service" with "Tags = ZentrixDebug" halfway through. Entries are key lines, or
// sections for the colliding names. false when the names cannot be made.
bool WriteCollidingSections(BenchWriter &out, uint64_t bytes); // one hash for every name
void WriteLineRuns(BenchWriter &out, uint64_t bytes);          // "N Line1="/"N Line2=" pairs
void WriteSectionsInTurn(BenchWriter &out, uint64_t bytes);    // 1,000 sections, one key each turn

// One multi-line key of `parts` line parts: "Text Line1", "Text Line2", ...
void WriteLineParts(BenchWriter &out, int64_t parts);

// One key whose value is a 64 MiB line.
void WriteLongLine(BenchWriter &out);
