/*
 * Lets a test give all names the same hash, so that the index meets nothing but collisions, and
 * counts its name comparisons.
 */
#include "tests/config/NameHooks.h"

namespace {

bool allAlike = false;
int64_t comparisons = 0;

} // namespace

void HashAllNamesAlike(bool alike) {
    allAlike = alike;
}

void ResetNameComparisons() {
    comparisons = 0;
}

int64_t NameComparisons() {
    return comparisons;
}

extern "C" uint32_t QzNameHashHook(uint32_t hash) {
    return allAlike ? 0x5EEDu : hash;
}

extern "C" void QzNameComparisonHook() {
    ++comparisons;
}
