#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace qz::tool {

// How a TextWriter writes: as they are; as the inside of a JSON string (see WriteJsonText);
// or as the hexadecimal digits of every byte, for the bytes member beside an inexact text.
enum class TextMode { kPlain, kJson, kHex };

// The tool's words on their way to a stream, gathered in a small buffer. Nothing is ever held
// whole: long texts pass in pieces.
class TextWriter {
public:
    TextWriter(FILE *stream, TextMode mode) : stream_(stream), mode_(mode) {}
    ~TextWriter() { Flush(); }
    TextWriter(const TextWriter &) = delete;
    TextWriter &operator=(const TextWriter &) = delete;

    // ASCII words of the tool's own.
    void Words(const char *words);
    void Number(long number);
    // Bytes of the file's text: as they are, decoded for JSON (see WriteJsonText), or in hex.
    void Bytes(const char *bytes, size_t n);
    void Flush();
    // False once a JSON text had a byte that does not decode (written as U+FFFD).
    bool Exact() const { return exact_; }

private:
    void Put(char c);

    FILE *stream_;
    TextMode mode_;
    bool exact_ = true;
    char buffer_[4096] = {};
    size_t used_ = 0;
};

// No limit: the text is written whole.
constexpr size_t kWholeText = SIZE_MAX;
// How much of a value an explanation or an error message quotes.
constexpr size_t kQuotedBytes = 200;

// A decoded value for people, in double quotes: backslash and double quote escaped, tab and
// line feed as \t and \n, other control bytes (NUL too) as \xHH, bytes from 0x80 on as they
// are. At most `limit` of its `n` bytes (cut between characters); a longer text is followed by
// `... (N bytes)`.
void WriteQuoted(TextWriter &out, const char *text, size_t n, size_t limit);

// Text as the file holds it (a name, or a value with its backslash escapes not decoded): every
// byte as it is, except that a control byte is written as ^ and two hexadecimal digits (a tab
// as ^09) and a ^ as ^^, so that a tab and a written "\x09" never look alike. At most `limit`
// bytes, cut as WriteQuoted cuts; in double quotes when `quotes` is set (they only delimit).
void WriteStored(TextWriter &out, const char *text, size_t n, size_t limit, bool quotes);

// The same for a NUL-terminated text.
void WriteStored(TextWriter &out, const char *text, size_t limit, bool quotes);

} // namespace qz::tool
