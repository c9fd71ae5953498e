#include "tests/config/HeapHooks.h"

#include <cstdlib>

namespace {

int64_t allocationsLeft = -1; // -1: no limit

bool MayAllocate() {
    if (allocationsLeft < 0) {
        return true;
    }
    if (allocationsLeft == 0) {
        return false;
    }
    --allocationsLeft;
    return true;
}

} // namespace

void LimitHeapAllocations(int64_t allowed) {
    allocationsLeft = allowed;
}

void UnlimitHeapAllocations() {
    allocationsLeft = -1;
}

extern "C" void *QzHeapHookCalloc(size_t count, size_t size) {
    return MayAllocate() ? calloc(count, size) : nullptr;
}

extern "C" void *QzHeapHookMalloc(size_t size) {
    return MayAllocate() ? malloc(size) : nullptr;
}

extern "C" void *QzHeapHookRealloc(void *block, size_t size) {
    return MayAllocate() ? realloc(block, size) : nullptr;
}

extern "C" void QzHeapHookFree(void *block) {
    free(block);
}
