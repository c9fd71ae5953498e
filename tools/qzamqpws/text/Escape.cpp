#include "tools/qzamqpws/text/Escape.h"

#include "tools/qzamqpws/text/JsonText.h"
#include "tools/qzamqpws/text/WriteBytes.h"

#include <cstring>
#include <initializer_list>

namespace qz::tool {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";
constexpr char kLowerDigits[] = "0123456789abcdef";

bool IsControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

void WriteHex(TextWriter &out, const char *prefix, unsigned char byte) {
    const char hex[3] = {kDigits[byte >> 4], kDigits[byte & 0x0F], '\0'};
    out.Words(prefix);
    out.Words(hex);
}

enum class Style { kQuoted, kStored };

bool NeedsEscape(Style style, unsigned char byte) {
    if (style == Style::kStored) {
        return byte == '^' || IsControl(byte);
    }
    return byte == '"' || byte == '\\' || IsControl(byte);
}

void WriteEscape(TextWriter &out, Style style, unsigned char byte) {
    if (style == Style::kStored) {
        if (byte == '^') {
            out.Words("^^");
        } else {
            WriteHex(out, "^", byte);
        }
    } else if (byte == '"' || byte == '\\') {
        const char escaped[3] = {'\\', static_cast<char>(byte), '\0'};
        out.Words(escaped);
    } else if (byte == '\t') {
        out.Words("\\t");
    } else if (byte == '\n') {
        out.Words("\\n");
    } else {
        WriteHex(out, "\\x", byte);
    }
}

// The text up to the cut, in `quotes` or not, and what the cut left out. Runs of bytes written
// as they are pass in one piece, so that the JSON form decodes whole characters.
void WriteEscaped(TextWriter &out, Style style, const char *text, size_t length, size_t limit,
                  bool quotes) {
    const size_t shown = WholeCharacters(text, length, limit);
    if (quotes) {
        out.Words("\"");
    }
    size_t run = 0;
    for (size_t i = 0; i < shown; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (NeedsEscape(style, byte)) {
            out.Bytes(text + run, i - run);
            WriteEscape(out, style, byte);
            run = i + 1;
        }
    }
    out.Bytes(text + run, shown - run);
    if (quotes) {
        out.Words("\"");
    }
    if (shown < length) {
        out.Words("... (");
        out.Number(static_cast<long>(length));
        out.Words(" bytes)");
    }
}

} // namespace

void TextWriter::Put(char c) {
    if (used_ == sizeof buffer_) {
        Flush();
    }
    buffer_[used_++] = c;
}

void TextWriter::Words(const char *words) {
    for (const char *p = words; *p != '\0'; ++p) {
        const char c = *p;
        const bool json = mode_ == TextMode::kJson;
        if (mode_ == TextMode::kHex) {
            Put(kLowerDigits[static_cast<unsigned char>(c) >> 4]);
            Put(kLowerDigits[static_cast<unsigned char>(c) & 0x0F]);
        } else if (json && (c == '"' || c == '\\')) {
            Put('\\');
            Put(c);
        } else if (json && static_cast<unsigned char>(c) < 0x20) {
            const auto byte = static_cast<unsigned char>(c);
            for (const char unit :
                 {'\\', 'u', '0', '0', kDigits[byte >> 4], kDigits[byte & 0x0F]}) {
                Put(unit);
            }
        } else {
            Put(c);
        }
    }
}

void TextWriter::Number(long number) {
    char digits[24];
    char *first = digits + sizeof digits - 1;
    *first = '\0';
    unsigned long rest =
        number < 0 ? 0UL - static_cast<unsigned long>(number) : static_cast<unsigned long>(number);
    do {
        *--first = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (number < 0) {
        *--first = '-';
    }
    Words(first);
}

void TextWriter::Bytes(const char *bytes, size_t n) {
    if (n == 0) {
        return;
    }
    if (mode_ == TextMode::kJson) {
        Flush();
        exact_ = WriteJsonText(stream_, bytes, n) && exact_;
        return;
    }
    if (mode_ == TextMode::kHex) {
        Flush();
        WriteJsonHex(stream_, bytes, n);
        return;
    }
    if (n > sizeof buffer_ - used_) {
        Flush();
        WriteBytes(stream_, bytes, n);
        return;
    }
    std::memcpy(buffer_ + used_, bytes, n);
    used_ += n;
}

void TextWriter::Flush() {
    WriteBytes(stream_, buffer_, used_);
    used_ = 0;
}

void WriteQuoted(TextWriter &out, const char *text, size_t n, size_t limit) {
    WriteEscaped(out, Style::kQuoted, text, n, limit, true);
}

void WriteStored(TextWriter &out, const char *text, size_t n, size_t limit, bool quotes) {
    WriteEscaped(out, Style::kStored, text, n, limit, quotes);
}

void WriteStored(TextWriter &out, const char *text, size_t limit, bool quotes) {
    WriteEscaped(out, Style::kStored, text, std::strlen(text), limit, quotes);
}

} // namespace qz::tool
