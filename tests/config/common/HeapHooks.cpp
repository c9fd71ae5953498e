#include "tests/config/common/HeapHooks.h"

#include <cstdlib>

namespace {

long failFrom = 0;  // 1-based; 0: nothing fails
long failUntil = 0; // the last to fail; 0: every one from failFrom on
long asked = 0;
int64_t outstanding = 0;

bool MayAllocate() {
    ++asked;
    return failFrom == 0 || asked < failFrom || (failUntil != 0 && asked > failUntil);
}

void *Counted(void *block) {
    if (block != nullptr) {
        ++outstanding;
    }
    return block;
}

} // namespace

void HeapFaults::Arm(Fault fault, long nth) {
    asked = 0;
    failFrom = nth;
    failUntil = fault == Fault::kTransient ? nth : 0;
}

void HeapFaults::Disarm() {
    failFrom = 0;
}

long HeapFaults::Asked() const {
    return asked;
}

int64_t HeapBlocksOutstanding() {
    return outstanding;
}

extern "C" void *QzHeapHookCalloc(size_t count, size_t size) {
    return MayAllocate() ? Counted(calloc(count, size)) : nullptr;
}

extern "C" void *QzHeapHookMalloc(size_t size) {
    return MayAllocate() ? Counted(malloc(size)) : nullptr;
}

// The reader never reallocates to 0 bytes (it frees instead), so a moved or grown block keeps
// the count and only a fresh one adds to it.
extern "C" void *QzHeapHookRealloc(void *block, size_t size) {
    if (!MayAllocate()) {
        return nullptr;
    }
    void *moved = realloc(block, size);
    return block == nullptr ? Counted(moved) : moved;
}

extern "C" void QzHeapHookFree(void *block) {
    if (block != nullptr) {
        --outstanding;
    }
    free(block);
}
