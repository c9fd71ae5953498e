#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace qz::tool {

// The tool's words on their way to a stream, gathered in a small buffer: as they are, or (for
// JSON) as the inside of a JSON string. Nothing is ever held whole: long texts pass in pieces.
class TextWriter {
public:
    TextWriter(FILE *stream, bool json) : stream_(stream), json_(json) {}
    ~TextWriter() { Flush(); }
    TextWriter(const TextWriter &) = delete;
    TextWriter &operator=(const TextWriter &) = delete;

    // ASCII words of the tool's own.
    void Words(const char *words);
    void Number(long number);
    // Bytes of the file's text: as they are, or decoded for JSON (see WriteJsonText).
    void Bytes(const char *bytes, size_t n);
    void Flush();

private:
    void Put(char c);

    FILE *stream_;
    bool json_;
    char buffer_[4096] = {};
    size_t used_ = 0;
};

// No limit: the text is written whole.
constexpr size_t kWholeText = SIZE_MAX;
// How much of a value an explanation or an error message quotes.
constexpr size_t kQuotedBytes = 200;

// A decoded value of `length` bytes for people, in double quotes: backslash and double quote
// escaped, tab and line feed as \t and \n, other control bytes (NUL too) as \xHH, bytes from
// 0x80 on as they are. At most `limit` bytes (cut between characters); a longer text is
// followed by `... (N bytes)`.
void WriteQuoted(TextWriter &out, const char *text, size_t length, size_t limit);

// Text as the file holds it (a name, or a value with its backslash escapes not decoded): every
// byte as it is, except that a control byte is written as ^ and two hexadecimal digits (a tab
// as ^09) and a ^ as ^^, so that a tab and a written "\x09" never look alike. At most `limit`
// bytes, cut as WriteQuoted cuts; in double quotes when `quotes` is set (they only delimit).
void WriteStored(TextWriter &out, const char *text, size_t limit, bool quotes);

} // namespace qz::tool
