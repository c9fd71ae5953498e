#include "config/ConfigStrings.h"

#include "config/Heap.h"
#include "config/_ConfigChars.h"

#include <cstddef>
#include <cstring>

namespace {

bool IsBlank(const char *text) {
    return *SkipWhitespace(text) == '\0';
}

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
    if (left == nullptr) {
        return right != nullptr ? -1 : 0;
    }
    if (right == nullptr) {
        return 1;
    }
    for (; *left != '\0'; ++left, ++right) {
        if (*left == *right) {
            continue;
        }
        if (*right == '\0') {
            return IsBlank(left) ? 0 : 1;
        }
        unsigned char a = ConfigToUpper(static_cast<unsigned char>(*left));
        unsigned char b = ConfigToUpper(static_cast<unsigned char>(*right));
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    return IsBlank(right) ? 0 : -1;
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
    size_t length = strlen(start);
    while (length > 0 && IsConfigSpace(static_cast<unsigned char>(start[length - 1]))) {
        --length;
    }
    return CopyBytes(start, length);
}
