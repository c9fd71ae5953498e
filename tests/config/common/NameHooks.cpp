/*
 * Keeps the settings and counters behind the reader's test hooks in plain globals. Tests change
 * them through the C++ functions, and the extern "C" hooks read or add to them. Settings last
 * until set again, since the resets clear only counters.
 */
#include "tests/config/common/NameHooks.h"

#include "config/text/ConfigNameHash.h"

#include <cstddef>

namespace {

NameHashes shape = NameHashes::Own;
ConfigNameKey fixedKey = kFixedNameKey;
bool failDraws = false;
int64_t draws = 0;
int64_t comparisons = 0;
int64_t bytes = 0;

} // namespace

void ShapeNameHashes(NameHashes hashes) {
    shape = hashes;
}

void FixNameKey(const ConfigNameKey &key) {
    fixedKey = key;
}

void FailNameKeyDraws(bool fail) {
    failDraws = fail;
}

void ResetNameKeyDraws() {
    draws = 0;
}

int64_t NameKeyDraws() {
    return draws;
}

void ResetNameComparisons() {
    comparisons = 0;
    bytes = 0;
}

int64_t NameComparisons() {
    return comparisons;
}

int64_t NameBytes() {
    return bytes;
}

extern "C" uint32_t QzNameHashHook(uint32_t hash) {
    switch (shape) {
    case NameHashes::Alike:
        return 0x5EEDu;
    case NameHashes::LowBitsAlike:
        // Keeps the upper 16 bits, so 0x12345678 becomes 0x12345EED.
        return (hash & 0xFFFF0000u) | 0x5EEDu;
    default:
        return hash;
    }
}

extern "C" void QzNameKeyHook(ConfigNameKey *key, int32_t *drawn) {
    // Failed draws count too, and the key is written even then.
    ++draws;
    *key = fixedKey;
    *drawn = failDraws ? 0 : 1;
}

extern "C" void QzNameComparisonHook() {
    ++comparisons;
}

extern "C" void QzNameBytesHook(size_t count) {
    bytes += static_cast<int64_t>(count);
}
