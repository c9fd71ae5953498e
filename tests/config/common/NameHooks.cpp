#include "tests/config/common/NameHooks.h"

#include <cstddef>

namespace {

NameHashes shape = NameHashes::Own;
int64_t comparisons = 0;
int64_t bytes = 0;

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

void ResetNameBytes() {
    bytes = 0;
}

int64_t NameBytes() {
    return bytes;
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

extern "C" void QzNameBytesHook(size_t read) {
    bytes += static_cast<int64_t>(read);
}
