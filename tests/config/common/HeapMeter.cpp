/*
 * Measures the heap bytes that callers hold through the hooks, now and at the peak. Allocation
 * stores the requested size in front of the block, and free and realloc read it back to correct
 * the total. The padding in front is not counted.
 */
#include "tests/config/common/HeapMeter.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Each block carries its size in front, padded so that the caller's bytes stay aligned.
constexpr size_t kPrefix = 16;

size_t held = 0;
size_t peak = 0;

void *Track(unsigned char *block, size_t size) {
    if (!block) {
        return nullptr;
    }
    memcpy(block, &size, sizeof size);
    held += size;
    if (held > peak) {
        peak = held;
    }
    return block + kPrefix;
}

unsigned char *BlockOf(void *pointer, size_t *size) {
    unsigned char *block = static_cast<unsigned char *>(pointer) - kPrefix;
    memcpy(size, block, sizeof *size);
    return block;
}

} // namespace

size_t HeapBytesHeld() {
    return held;
}

size_t HeapPeak() {
    return peak;
}

void ResetHeapPeak() {
    // The peak restarts at the bytes still held, as it can never lie below them.
    peak = held;
}

extern "C" void *QzHeapHookMalloc(size_t size) {
    if (size > SIZE_MAX - kPrefix) {
        return nullptr;
    }
    return Track(static_cast<unsigned char *>(malloc(kPrefix + size)), size);
}

extern "C" void *QzHeapHookCalloc(size_t count, size_t size) {
    // Dividing keeps the check itself from overflowing, and a size of 0 must skip the division.
    if (size != 0 && count > (SIZE_MAX - kPrefix) / size) {
        return nullptr;
    }
    return Track(static_cast<unsigned char *>(calloc(1, kPrefix + count * size)), count * size);
}

extern "C" void *QzHeapHookRealloc(void *pointer, size_t size) {
    if (!pointer) {
        return QzHeapHookMalloc(size);
    }
    if (size > SIZE_MAX - kPrefix) {
        return nullptr;
    }
    size_t old = 0;
    unsigned char *block = BlockOf(pointer, &old);
    unsigned char *moved = static_cast<unsigned char *>(realloc(block, kPrefix + size));
    // A failed realloc leaves the old block valid, so its bytes stay counted.
    if (!moved) {
        return nullptr;
    }
    // Taken off before the new size is added: growing 100 bytes to 150 peaks at 150, not 250.
    held -= old;
    return Track(moved, size);
}

extern "C" void QzHeapHookFree(void *pointer) {
    if (!pointer) {
        return;
    }
    size_t size = 0;
    free(BlockOf(pointer, &size));
    held -= size;
}
