#pragma once

#include <cstddef>
#include <cstdio>

namespace qz::tool {

// Writes `n` bytes of the reader's text as the inside of a JSON string, in ASCII. The bytes are
// decoded as the system's narrow text: the ANSI code page on Windows (MultiByteToWideChar,
// invalid characters refused), UTF-8 elsewhere. Each character outside 0x20-0x7E and each
// double quote and backslash is escaped (\uXXXX in UTF-16, \" and \\). A byte that does not
// decode is written as the lone surrogate \uDC80-\uDCFF that carries its value (as Python's
// "surrogateescape" does): no decoded character is ever a lone surrogate, so the text's bytes
// can always be had back. Writes in pieces of a few KiB, never the whole text at once.
void WriteJsonText(FILE *out, const char *text, size_t n);

// `text` as a JSON string in double quotes, or null for a null pointer.
void WriteJsonString(FILE *out, const char *text);

// The longest start of the `n` bytes of `text`, at most `limit` bytes, that ends between two
// characters of the system's narrow text (so a cut never splits a character).
size_t WholeCharacters(const char *text, size_t n, size_t limit);

#ifdef _WIN32
// The same two from a named code page (the ones above use the ANSI code page); CP_UTF8 takes
// the UTF-8 rules.
void WriteJsonTextFrom(unsigned codePage, FILE *out, const char *text, size_t n);
size_t WholeCharactersFrom(unsigned codePage, const char *text, size_t n, size_t limit);
#endif

} // namespace qz::tool
