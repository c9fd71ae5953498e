#pragma once

#include <cstdint>

// A hash of a section name or key that agrees with the name comparison: names that compare
// equal (CompareConfigNames, or strcmp with caseSensitive set) always hash alike. It covers
// the name without its leading and trailing whitespace, with ASCII letters folded to upper case
// unless caseSensitive is set; `seed` lets one table keep the keys of many sections apart.
uint32_t HashConfigName(const char *name, int32_t caseSensitive, uint32_t seed);
