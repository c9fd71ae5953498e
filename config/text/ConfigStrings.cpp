#include "config/text/ConfigStrings.h"

#include "config/base/Heap.h"
#include "config/base/_ConfigChars.h"

#include <cstddef>
#include <cstring>

char *CopyBytes(const char *text, size_t length) {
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
    if (left == nullptr) {
        return right != nullptr ? -1 : 0;
    }
    if (right == nullptr) {
        return 1;
    }
    // One pass, no length taken first: the order is the one of both names without their
    // trailing whitespace, which takes no part in the order at all, not only in equality
    // (otherwise "a " would sort after "a\tb" while "a" sorts before it, and halving would
    // miss "a"). So where the names first differ, a side with only whitespace left has ended.
    for (;; ++left, ++right) {
        unsigned char a = static_cast<unsigned char>(*left);
        unsigned char b = static_cast<unsigned char>(*right);
        // Equal bytes, the common case, need no case folding.
        if (a == b) {
            if (a == '\0') {
                return 0;
            }
            continue;
        }
        a = ConfigToUpper(a);
        b = ConfigToUpper(b);
        if (a == b) {
            continue;
        }
        bool leftEnded = *SkipWhitespace(left) == '\0';
        bool rightEnded = *SkipWhitespace(right) == '\0';
        if (leftEnded || rightEnded) {
            return (leftEnded ? 0 : 1) - (rightEnded ? 0 : 1);
        }
        return a < b ? -1 : 1;
    }
}

size_t TrimmedLength(const char *text, size_t length) {
    while (length > 0 && IsConfigSpace(static_cast<unsigned char>(text[length - 1]))) {
        --length;
    }
    return length;
}

char *DuplicateString(const char *text) {
    if (text == nullptr) {
        return nullptr;
    }
    return CopyBytes(text, strlen(text));
}

char *CopyTrimmed(const char *text) {
    if (text == nullptr) {
        return nullptr;
    }
    const char *start = SkipWhitespace(text);
    return CopyBytes(start, TrimmedLength(start, strlen(start)));
}
