#pragma once

#include <cstddef>
#include <cstdint>

// A hash of a section name or key that agrees with the name comparison: names that compare
// equal (CompareConfigNames, or strcmp with caseSensitive set) always hash alike. It covers
// the name without its leading and trailing whitespace, with ASCII letters folded to upper case
// unless caseSensitive is set; `seed` lets one table keep the keys of many sections apart.
uint32_t HashConfigName(const char *name, int32_t caseSensitive, uint32_t seed);

// A test build of the library defines QZ_NAME_HOOKS and links a test program that may replace
// every hash (for example by one value for all names), counts the name comparisons
// (CompareConfigKeys: those of the index, of the searches and of the sort in place) and the
// name bytes that the sort keys read; the shipped build has none of these.
#ifdef QZ_NAME_HOOKS
extern "C" uint32_t QzNameHashHook(uint32_t hash);
extern "C" void QzNameComparisonHook();
extern "C" void QzNameBytesHook(size_t bytes);

inline uint32_t HookNameHash(uint32_t hash) {
    return QzNameHashHook(hash);
}
inline void CountNameComparison() {
    QzNameComparisonHook();
}
inline void CountNameBytes(size_t bytes) {
    QzNameBytesHook(bytes);
}
#else
inline uint32_t HookNameHash(uint32_t hash) {
    return hash;
}
inline void CountNameComparison() {}
inline void CountNameBytes(size_t /*bytes*/) {}
#endif
