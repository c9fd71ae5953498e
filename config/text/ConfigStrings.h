#pragma once

#include <cstddef>
#include <cstdint>

// Compares two names ignoring ASCII case, leading whitespace and a remainder of whitespace
// only: -1, 0 or 1. Null sorts before everything else.
int32_t CompareConfigNames(const char *left, const char *right);

// A heap copy of `text` (release it with HeapFree), or null when `text` is null or memory runs out.
char *DuplicateString(const char *text);

// A heap copy of the `length` bytes at `text` with a NUL behind them, or null when memory runs
// out.
char *CopyBytes(const char *text, size_t length);

// A heap copy of `text` without leading and trailing whitespace, or null when memory runs out.
char *CopyTrimmed(const char *text);

// The length of the first `length` bytes of `text` without their trailing whitespace.
size_t TrimmedLength(const char *text, size_t length);

// The first byte of `text` that is not whitespace (possibly its NUL); null for null.
const char *SkipWhitespace(const char *text);
