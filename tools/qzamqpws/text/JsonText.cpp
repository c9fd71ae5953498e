#include "tools/qzamqpws/text/JsonText.h"

#include "tools/qzamqpws/text/WriteBytes.h"

#include <cstdint>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

namespace qz::tool {

namespace {

// JSON escapes of UTF-16 code units, gathered into a small buffer before they are written.
class JsonUnits {
public:
    explicit JsonUnits(FILE *out) : out_(out) {}
    ~JsonUnits() { Flush(); }
    JsonUnits(const JsonUnits &) = delete;
    JsonUnits &operator=(const JsonUnits &) = delete;

    void Unit(uint32_t unit) {
        if (used_ + 6 > sizeof buffer_) {
            Flush();
        }
        if (unit == '"' || unit == '\\') {
            buffer_[used_++] = '\\';
            buffer_[used_++] = static_cast<char>(unit);
        } else if (unit >= 0x20 && unit <= 0x7E) {
            buffer_[used_++] = static_cast<char>(unit);
        } else {
            static constexpr char kDigits[] = "0123456789ABCDEF";
            buffer_[used_++] = '\\';
            buffer_[used_++] = 'u';
            for (int shift = 12; shift >= 0; shift -= 4) {
                buffer_[used_++] = kDigits[(unit >> shift) & 0x0F];
            }
        }
    }

    void CodePoint(uint32_t codePoint) {
        if (codePoint >= 0x10000) {
            codePoint -= 0x10000;
            Unit(0xD800 + (codePoint >> 10));
            Unit(0xDC00 + (codePoint & 0x3FF));
        } else {
            Unit(codePoint);
        }
    }

    // A byte that does not decode: the replacement character, and the text is not exact.
    void Undecoded() {
        Unit(kReplacement);
        exact_ = false;
    }

    bool Exact() const { return exact_; }

    static constexpr uint32_t kReplacement = 0xFFFD;

private:
    void Flush() {
        WriteBytes(out_, buffer_, used_);
        used_ = 0;
    }

    FILE *out_;
    char buffer_[4096] = {};
    size_t used_ = 0;
    bool exact_ = true;
};

// The length of the well-formed UTF-8 character at the start of the n bytes (n > 0), with its
// code point; 0 when there is none (a stray or missing continuation byte, an overlong form, a
// surrogate, beyond U+10FFFF).
size_t Utf8Character(const unsigned char *p, size_t n, uint32_t &codePoint) {
    const unsigned char lead = p[0];
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    size_t length = 0;
    uint32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        lowest = 0x80;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = 0x800;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (n < length) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (p[i] & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < lowest || codePoint > 0x10FFFF || surrogate ? 0 : length;
}

void WriteUtf8Json(JsonUnits &units, const unsigned char *p, size_t n) {
    size_t i = 0;
    while (i < n) {
        uint32_t codePoint = 0;
        const size_t length = Utf8Character(p + i, n - i, codePoint);
        if (length == 0) {
            units.Undecoded();
            ++i;
        } else {
            units.CodePoint(codePoint);
            i += length;
        }
    }
}

size_t Utf8Prefix(const unsigned char *p, size_t n, size_t limit) {
    size_t i = 0;
    while (i < n) {
        uint32_t codePoint = 0;
        const size_t length = Utf8Character(p + i, n - i, codePoint);
        const size_t step = length == 0 ? 1 : length;
        if (i + step > limit) {
            break;
        }
        i += step;
    }
    return i;
}

#ifdef _WIN32

// A code page's characters are one byte, or two after a lead byte (a DBCS code page).
size_t CharacterLength(UINT codePage, bool doubleByte, const unsigned char *p, size_t n) {
    return doubleByte && n >= 2 && IsDBCSLeadByteEx(codePage, p[0]) ? 2 : 1;
}

bool IsDoubleByte(UINT codePage) {
    CPINFO info;
    return GetCPInfo(codePage, &info) && info.MaxCharSize == 2;
}

// Whole characters of up to this many bytes are converted in one call.
constexpr size_t kPiece = 1024;

void WriteCodePageJson(UINT codePage, JsonUnits &units, const unsigned char *p, size_t n) {
    const bool doubleByte = IsDoubleByte(codePage);
    wchar_t wide[kPiece];
    size_t i = 0;
    while (i < n) {
        size_t piece = 0;
        while (i + piece < n) {
            const size_t length =
                CharacterLength(codePage, doubleByte, p + i + piece, n - i - piece);
            if (piece + length > kPiece) {
                break;
            }
            piece += length;
        }
        const int converted = MultiByteToWideChar(
            codePage, MB_ERR_INVALID_CHARS, reinterpret_cast<const char *>(p + i),
            static_cast<int>(piece), wide, static_cast<int>(kPiece));
        if (converted > 0) {
            for (int k = 0; k < converted; ++k) {
                units.Unit(static_cast<uint16_t>(wide[k]));
            }
            i += piece;
            continue;
        }
        // Something in the piece does not decode: one character at a time, so that only the
        // bytes at fault are written as such.
        for (const size_t end = i + piece; i < end;) {
            const size_t length = CharacterLength(codePage, doubleByte, p + i, end - i);
            const int one = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS,
                                                reinterpret_cast<const char *>(p + i),
                                                static_cast<int>(length), wide, 2);
            if (one > 0) {
                for (int k = 0; k < one; ++k) {
                    units.Unit(static_cast<uint16_t>(wide[k]));
                }
                i += length;
            } else {
                units.Undecoded();
                ++i;
            }
        }
    }
}

size_t CodePagePrefix(UINT codePage, const unsigned char *p, size_t n, size_t limit) {
    const bool doubleByte = IsDoubleByte(codePage);
    size_t i = 0;
    while (i < n) {
        const size_t length = CharacterLength(codePage, doubleByte, p + i, n - i);
        if (i + length > limit) {
            break;
        }
        i += length;
    }
    return i;
}

#endif

} // namespace

#ifdef _WIN32

bool WriteJsonTextFrom(unsigned codePage, FILE *out, const char *text, size_t n) {
    JsonUnits units(out);
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    if (codePage == CP_UTF8) {
        WriteUtf8Json(units, bytes, n);
    } else {
        WriteCodePageJson(codePage, units, bytes, n);
    }
    return units.Exact();
}

size_t WholeCharactersFrom(unsigned codePage, const char *text, size_t n, size_t limit) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    if (limit >= n) {
        return n;
    }
    return codePage == CP_UTF8 ? Utf8Prefix(bytes, n, limit)
                               : CodePagePrefix(codePage, bytes, n, limit);
}

bool WriteJsonText(FILE *out, const char *text, size_t n) {
    return WriteJsonTextFrom(GetACP(), out, text, n);
}

size_t WholeCharacters(const char *text, size_t n, size_t limit) {
    return WholeCharactersFrom(GetACP(), text, n, limit);
}

void WriteJsonWide(FILE *out, const wchar_t *text, size_t n) {
    JsonUnits units(out);
    for (size_t i = 0; i < n; ++i) {
        const auto unit = static_cast<uint16_t>(text[i]);
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        const bool pairs = high && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (pairs) {
            units.Unit(unit);
            units.Unit(static_cast<uint16_t>(text[++i]));
        } else if (high || low) {
            units.Undecoded();
        } else {
            units.Unit(unit);
        }
    }
}

#else

bool WriteJsonText(FILE *out, const char *text, size_t n) {
    JsonUnits units(out);
    WriteUtf8Json(units, reinterpret_cast<const unsigned char *>(text), n);
    return units.Exact();
}

size_t WholeCharacters(const char *text, size_t n, size_t limit) {
    return limit >= n ? n : Utf8Prefix(reinterpret_cast<const unsigned char *>(text), n, limit);
}

#endif

void WriteJsonHex(FILE *out, const char *bytes, size_t n) {
    static constexpr char kDigits[] = "0123456789abcdef";
    char buffer[4096];
    size_t used = 0;
    for (size_t i = 0; i < n; ++i) {
        if (used + 2 > sizeof buffer) {
            WriteBytes(out, buffer, used);
            used = 0;
        }
        const auto byte = static_cast<unsigned char>(bytes[i]);
        buffer[used++] = kDigits[byte >> 4];
        buffer[used++] = kDigits[byte & 0x0F];
    }
    if (used > 0) {
        WriteBytes(out, buffer, used);
    }
}

void WriteJsonMember(FILE *out, const char *name, const char *text, size_t n) {
    std::fprintf(out, "\"%s\":", name);
    if (text == nullptr) {
        std::fputs("null", out);
        return;
    }
    std::fputc('"', out);
    const bool exact = WriteJsonText(out, text, n);
    std::fputc('"', out);
    if (!exact) {
        std::fprintf(out, ",\"%sBytes\":\"", name);
        WriteJsonHex(out, text, n);
        std::fputc('"', out);
    }
}

void WriteJsonMember(FILE *out, const char *name, const char *text) {
    WriteJsonMember(out, name, text, text != nullptr ? std::strlen(text) : 0);
}

} // namespace qz::tool
