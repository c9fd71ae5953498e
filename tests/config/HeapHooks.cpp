#include "tests/config/HeapHooks.h"

#include <cstdlib>

namespace {

int64_t failFrom = -1; // 1-based; -1: nothing fails
int64_t failUntil = -1;
int64_t asked = 0;
int64_t outstanding = 0;

bool MayAllocate() {
    ++asked;
    return failFrom < 0 || asked < failFrom || (failUntil >= 0 && asked > failUntil);
}

void *Counted(void *block) {
    if (block != nullptr) {
        ++outstanding;
    }
    return block;
}

} // namespace

void LimitHeapAllocations(int64_t allowed) {
    FailHeapAllocations(HeapFault::kFromNth, allowed + 1);
}

void UnlimitHeapAllocations() {
    failFrom = -1;
}

void FailHeapAllocations(HeapFault fault, int64_t nth) {
    asked = 0;
    failFrom = nth;
    failUntil = fault == HeapFault::kNthOnly ? nth : -1;
}

int64_t HeapAllocationsAsked() {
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
