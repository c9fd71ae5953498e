#pragma once

#include "config/text/ConfigNameKey.h"

#include <cstddef>
#include <cstdint>

// A keyed hash of a section name or key that agrees with the name comparison: names that
// compare equal (CompareConfigNames, or strcmp with caseSensitive set) always hash alike. It
// covers the name without its leading and trailing whitespace, with ASCII letters folded to
// upper case unless caseSensitive is set. Without the key nobody can tell which names collide.
uint32_t HashConfigName(const char *name, int32_t caseSensitive, const ConfigNameKey *key);

// A test build of the library defines QZ_NAME_HOOKS and links a test program that may replace
// every hash (for example by one value for all names) and every key drawn (a fixed one, or a
// draw that failed), and counts the name comparisons (CompareConfigKeys and the index's tree)
// and the name bytes that the index's comparisons, the sort keys and the sorted lookups read;
// the shipped build has none of these.
#ifdef QZ_NAME_HOOKS
extern "C" uint32_t QzNameHashHook(uint32_t hash);
extern "C" void QzNameKeyHook(ConfigNameKey *key, int32_t *drawn);
extern "C" void QzNameComparisonHook();
extern "C" void QzNameBytesHook(size_t bytes);

inline uint32_t HookNameHash(uint32_t hash) {
    return QzNameHashHook(hash);
}
inline void HookNameKey(ConfigNameKey *key, int32_t *drawn) {
    QzNameKeyHook(key, drawn);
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
inline void HookNameKey(ConfigNameKey * /*key*/, int32_t * /*drawn*/) {}
inline void CountNameComparison() {}
inline void CountNameBytes(size_t /*bytes*/) {}
#endif
