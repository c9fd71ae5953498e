#include "tools/qzamqpws/Escape.h"

namespace qz::tool {

namespace {

// `prefix`, then the byte as two upper-case hex digits.
void AppendHex(std::string &out, const char *prefix, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += prefix;
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

bool IsControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

} // namespace

std::string QuoteText(const char *text) {
    std::string out = "\"";
    for (const char *p = text; *p != '\0'; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += *p;
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte == '\n') {
            out += "\\n";
        } else if (IsControl(byte)) {
            AppendHex(out, "\\x", byte);
        } else {
            out += *p;
        }
    }
    return out + "\"";
}

std::string JsonString(const char *text) {
    std::string out = "\"";
    for (const char *p = text; *p != '\0'; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += *p;
        } else if (byte < 0x20 || byte > 0x7E) {
            AppendHex(out, "\\u00", byte);
        } else {
            out += *p;
        }
    }
    return out + "\"";
}

std::string IniText(const char *text) {
    std::string out;
    for (const char *p = text; *p != '\0'; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        if (IsControl(byte)) {
            AppendHex(out, "\\x", byte);
        } else {
            out += *p;
        }
    }
    return out;
}

} // namespace qz::tool
