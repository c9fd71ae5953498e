#pragma once

#include "config/text/ConfigNameKey.h"

#include <cstdint>

// The reader of this test program takes every name hash and every key it draws through these
// hooks, and counts every name comparison it makes (CompareConfigKeys, the index's tree) and
// the bytes of names that its comparisons and sort keys read.

// How the names hash from now on: each its own hash, all to one value, or all with the same
// low bits (so that every name of a table points to one slot) and their own high bits.
enum class NameHashes { Own, Alike, LowBitsAlike };
void ShapeNameHashes(NameHashes shape);

// The key every draw gives from now on (by default kFixedNameKey, so that each run lays the
// names out alike), and whether draws fail (the reader then makes a key of its own).
inline constexpr ConfigNameKey kFixedNameKey = {{0x243F6A88u, 0x85A308D3u}};
void FixNameKey(const ConfigNameKey &key);
void FailNameKeyDraws(bool fail);
// Draws since the last reset.
void ResetNameKeyDraws();
int64_t NameKeyDraws();

// Name comparisons, and the name bytes read to compare or sort names, since the last reset.
void ResetNameComparisons();
int64_t NameComparisons();
int64_t NameBytes();
