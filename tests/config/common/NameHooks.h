#pragma once

#include <cstdint>

// The reader of this test program takes every name hash through these hooks and counts every
// name comparison it makes (CompareConfigKeys) and every name byte its sort keys read.

// How the names hash from now on: each its own hash, all to one value, or all with the same
// low bits (so that every name of a table points to one slot) and their own high bits.
enum class NameHashes { Own, Alike, LowBitsAlike };
void ShapeNameHashes(NameHashes shape);

// Name comparisons the reader has made since the last reset.
void ResetNameComparisons();
int64_t NameComparisons();

// Name bytes the sort keys have read since the last reset.
void ResetNameBytes();
int64_t NameBytes();
