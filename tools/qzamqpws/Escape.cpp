#include "tools/qzamqpws/Escape.h"

#include <cstdio>

namespace qz::tool {

namespace {

void AppendHex(std::string &out, const char *format, unsigned char byte) {
    char escape[8];
    std::snprintf(escape, sizeof escape, format, static_cast<unsigned>(byte));
    out += escape;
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
            AppendHex(out, "\\x%02X", byte);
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
            AppendHex(out, "\\u%04X", byte);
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
            AppendHex(out, "\\x%02X", byte);
        } else {
            out += *p;
        }
    }
    return out;
}

} // namespace qz::tool
