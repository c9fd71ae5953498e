#pragma once

#include <cstddef>
#include <cstdlib>

// Every heap call of the reader goes through these four functions. A test build of the library
// defines QZ_HEAP_HOOKS and links a test program that provides the hooks (for example to fail
// the Nth allocation); the shipped build calls the runtime heap directly.
#ifdef QZ_HEAP_HOOKS
extern "C" void *QzHeapHookCalloc(size_t count, size_t size);
extern "C" void *QzHeapHookMalloc(size_t size);
extern "C" void *QzHeapHookRealloc(void *block, size_t size);
extern "C" void QzHeapHookFree(void *block);

inline void *HeapCalloc(size_t count, size_t size) {
    return QzHeapHookCalloc(count, size);
}
inline void *HeapMalloc(size_t size) {
    return QzHeapHookMalloc(size);
}
inline void *HeapRealloc(void *block, size_t size) {
    return QzHeapHookRealloc(block, size);
}
inline void HeapFree(void *block) {
    QzHeapHookFree(block);
}
#else
inline void *HeapCalloc(size_t count, size_t size) {
    return calloc(count, size);
}
inline void *HeapMalloc(size_t size) {
    return malloc(size);
}
inline void *HeapRealloc(void *block, size_t size) {
    return realloc(block, size);
}
inline void HeapFree(void *block) {
    free(block);
}
#endif
