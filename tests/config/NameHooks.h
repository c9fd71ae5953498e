#pragma once

#include <cstdint>

// The reader of this test program takes every name hash and counts every name comparison of its
// index through these hooks.

// From now on every name hashes to one value (alike), or to its own hash again.
void HashAllNamesAlike(bool alike);

// Name comparisons the index has made since the last reset.
void ResetNameComparisons();
int64_t NameComparisons();
