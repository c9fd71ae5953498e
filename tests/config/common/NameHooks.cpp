/*
 * Keeps one hash shape and one comparison counter for the whole process; the C hooks bend the
 * hashes passed to them by that shape and add to that counter.
 */
#include "tests/config/common/NameHooks.h"

namespace {

NameHashes shape = NameHashes::Own;
int64_t comparisons = 0;

} // namespace

void ShapeNameHashes(NameHashes hashes) {
    shape = hashes;
}

void ResetNameComparisons() {
    comparisons = 0;
}

int64_t NameComparisons() {
    return comparisons;
}

extern "C" uint32_t QzNameHashHook(uint32_t hash) {
    switch (shape) {
    case NameHashes::Alike:
        return 0x5EEDu;
    case NameHashes::LowBitsAlike:
        return (hash & 0xFFFF0000u) | 0x5EEDu;
    default:
        return hash;
    }
}

extern "C" void QzNameComparisonHook() {
    ++comparisons;
}
