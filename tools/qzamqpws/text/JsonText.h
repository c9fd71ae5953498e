#pragma once

#include <cstddef>
#include <cstdio>

namespace qz::tool {

// Writes `n` bytes of the reader's text as the inside of a JSON string, in ASCII and I-JSON
// (RFC 7493): every strict reader takes it. The bytes are decoded as the system's narrow text:
// the ANSI code page on Windows (MultiByteToWideChar, invalid characters refused), UTF-8
// elsewhere. Each character outside 0x20-0x7E and each double quote and backslash is escaped
// (\uXXXX in UTF-16, \" and \\). A byte that does not decode is written as U+FFFD, so the
// text is then not exact: false tells the caller to give the bytes beside it. Writes in pieces
// of a few KiB, never the whole text at once.
bool WriteJsonText(FILE *out, const char *text, size_t n);

// The `n` bytes as lowercase hexadecimal digits, two a byte (the inside of a JSON string).
void WriteJsonHex(FILE *out, const char *bytes, size_t n);

// The member "NAME":"TEXT" of a JSON object, the `n` bytes of `text` written by WriteJsonText,
// and when they are not exact also "NAMEBytes":"HEX" with the bytes themselves; "NAME":null
// for a null `text`. Length-based: the text may hold NUL bytes.
void WriteJsonMember(FILE *out, const char *name, const char *text, size_t n);

// The same for a NUL-terminated text (or null).
void WriteJsonMember(FILE *out, const char *name, const char *text);

// The longest start of the `n` bytes of `text`, at most `limit` bytes, that ends between two
// characters of the system's narrow text (so a cut never splits a character).
size_t WholeCharacters(const char *text, size_t n, size_t limit);

#ifdef _WIN32
// The same two from a named code page (the ones above use the ANSI code page); CP_UTF8 takes
// the UTF-8 rules.
bool WriteJsonTextFrom(unsigned codePage, FILE *out, const char *text, size_t n);

// UTF-16 text (a file name as Windows lists it) as the inside of a JSON string; a lone
// surrogate, which a name may hold, is written as U+FFFD.
void WriteJsonWide(FILE *out, const wchar_t *text, size_t n);
size_t WholeCharactersFrom(unsigned codePage, const char *text, size_t n, size_t limit);
#endif

} // namespace qz::tool
