#pragma once

#include <cstdint>

// One key with its value; the entry owns both heap strings.
struct ConfigEntry {
    char *key;
    char *value;
    int32_t lineNumber;
    int32_t quoteChar; // quote removed from the value: 34, 39 or 0
};
