/*
 * Trims, compares and copies the strings that the configuration code works with. Trimming goes by
 * IsConfigSpace throughout, so a name compares equal to its trimmed copy. The copies are new heap
 * blocks that the caller must free, whereas SkipWhitespace returns a pointer into its argument.
 */
#include "config/ConfigStrings.h"

#include "config/Heap.h"
#include "config/_ConfigChars.h"

#include <cstddef>
#include <cstring>

namespace {

// The end of `text` without its trailing whitespace.
const char *TrimmedEnd(const char *text) {
    const char *end = text + strlen(text);
    while (end > text && IsConfigSpace(static_cast<unsigned char>(end[-1]))) {
        --end;
    }
    return end;
}

char *CopyBytes(const char *text, size_t length) {
    // Adding the terminator to SIZE_MAX would wrap to 0 and allocate too little.
    if (length == SIZE_MAX) {
        return nullptr;
    }
    char *copy = static_cast<char *>(HeapMalloc(length + 1));
    if (copy == nullptr) {
        return nullptr;
    }
    memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

} // namespace

const char *SkipWhitespace(const char *text) {
    if (text == nullptr) {
        return nullptr;
    }
    while (IsConfigSpace(static_cast<unsigned char>(*text))) {
        ++text;
    }
    return text;
}

int32_t CompareConfigNames(const char *left, const char *right) {
    left = SkipWhitespace(left);
    right = SkipWhitespace(right);
    // Null sorts before every string, even an empty one, and equals only null.
    if (left == nullptr) {
        return right != nullptr ? -1 : 0;
    }
    if (right == nullptr) {
        return 1;
    }
    // Trailing whitespace takes no part in the order at all, not only in equality: otherwise
    // "a " would sort after "a\tb" while "a" sorts before it, and halving would miss "a".
    const char *leftEnd = TrimmedEnd(left);
    const char *rightEnd = TrimmedEnd(right);
    for (; left < leftEnd && right < rightEnd; ++left, ++right) {
        if (*left == *right) {
            continue;
        }
        // Folding to upper case also fixes the order: "_" (95) sorts after "b", compared as "B"
        // (66). Folding to lower case would reverse that.
        unsigned char a = ConfigToUpper(static_cast<unsigned char>(*left));
        unsigned char b = ConfigToUpper(static_cast<unsigned char>(*right));
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    if (left < leftEnd) {
        return 1;
    }
    return right < rightEnd ? -1 : 0;
}

char *DuplicateString(const char *text) {
    if (text == nullptr) {
        return nullptr;
    }
    return CopyBytes(text, strlen(text));
}

// Text of whitespace alone gives an empty string; null means null input or a failed allocation.
char *CopyTrimmed(const char *text) {
    if (text == nullptr) {
        return nullptr;
    }
    const char *start = SkipWhitespace(text);
    size_t length = strlen(start);
    while (length > 0 && IsConfigSpace(static_cast<unsigned char>(start[length - 1]))) {
        --length;
    }
    return CopyBytes(start, length);
}
