#include "config/text/DecodeEscapes.h"

#include "config/base/Heap.h"

#include <cstring>

namespace {

// Writes the byte of an escaped "x" whose two digits start at `digits`; false (nothing written)
// when the text does not hold two hexadecimal digits there.
bool DecodeHexByte(const char *digits, char *out) {
    int32_t high = HexDigitValue(static_cast<unsigned char>(digits[0]));
    if (high < 0) {
        return false;
    }
    int32_t low = HexDigitValue(static_cast<unsigned char>(digits[1]));
    if (low < 0) {
        return false;
    }
    *out = static_cast<char>(high * 16 + low);
    return true;
}

char EscapedByte(char c) {
    switch (c) {
    case 'n':
        return '\n';
    case 't':
        return '\t';
    default:
        return c;
    }
}

} // namespace

ConfigStatus DecodeEscapes(const char *text, char **decoded, size_t *length) {
    *decoded = nullptr;
    *length = 0;
    if (!text) {
        return kConfigErrNoMemory;
    }
    char *work = static_cast<char *>(HeapMalloc(strlen(text) + 1));
    if (!work) {
        return kConfigErrNoMemory;
    }
    char *out = work;
    bool escaped = false;
    for (const char *in = text; *in; ++in) {
        if (!escaped && *in == '\\') {
            escaped = true;
            continue;
        }
        if (escaped && *in == 'x' && DecodeHexByte(in + 1, out)) {
            ++out;
            in += 2;
        } else {
            *out++ = escaped ? EscapedByte(*in) : *in;
        }
        escaped = false;
    }
    *out = '\0';
    *length = static_cast<size_t>(out - work);
    // Decoding never lengthens the text, so the work copy is the result: no second copy sized
    // to it (the block may be a few bytes larger than the text).
    *decoded = work;
    return kConfigOk;
}

int32_t HexDigitValue(unsigned char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}
