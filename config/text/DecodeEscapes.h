#pragma once

#include "config/base/ConfigStatus.h"

#include <cstddef>
#include <cstdint>

// Decodes the backslash escapes of a stored value: \\ gives a backslash, \n a line feed, \t a
// tab, \x and two hexadecimal digits the byte they give; a backslash before any other byte, and
// one at the end, is dropped. \x without two hexadecimal digits behind it gives "x" and leaves
// the bytes behind it as they are. kConfigOk with *decoded a new heap string (release it with
// HeapFree) and *length its length: "\x00" decodes to a NUL byte, so the text may hold NULs
// before the one that ends it. kConfigErrNoMemory with *decoded null and *length 0.
ConfigStatus DecodeEscapes(const char *text, char **decoded, size_t *length);

// 0 to 15 for a hexadecimal digit, -1 for every other byte.
int32_t HexDigitValue(unsigned char c);
