// Decodes arbitrary text and compares the result with a plain reading of the escape rules.

#include "config/base/Heap.h"
#include "config/text/DecodeEscapes.h"

#include "tests/fuzz/FuzzSupport.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// A hexadecimal digit's value by its place in a table, 0 to 15, or -1: decided apart from the
// reader's own test of the character's range.
int HexValue(char c) {
    static const char kDigits[] = "0123456789abcdefABCDEF";
    const char *found = c != '\0' ? strchr(kDigits, c) : nullptr;
    if (found == nullptr) {
        return -1;
    }
    const int place = static_cast<int>(found - kDigits);
    return place < 16 ? place : place - 6;
}

// \\ \n \t and \x with two hexadecimal digits; a backslash before anything else, and a last
// one, is dropped; \x without two digits behind it gives "x".
std::string Reference(const std::string &text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) {
            break;
        }
        char c = text[i];
        if (c == 'n') {
            out += '\n';
        } else if (c == 't') {
            out += '\t';
        } else if (c == 'x' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string text(reinterpret_cast<const char *>(data),
                     strnlen(reinterpret_cast<const char *>(data), size));
    char *decoded = reinterpret_cast<char *>(1);
    size_t length = SIZE_MAX;
    ConfigStatus status = DecodeEscapes(text.c_str(), &decoded, &length);
    Require(status == kConfigOk && decoded != nullptr);
    Require(length <= text.size() && decoded[length] == '\0');
    // A decoded NUL (\x00) is a byte of the text like any other: the length tells its end.
    Require(Reference(text) == std::string(decoded, length));
    if (text.find('\\') == std::string::npos) {
        Require(text == decoded);
    }
    HeapFree(decoded);
    for (int c = 0; c < 256; ++c) {
        Require(HexDigitValue(static_cast<unsigned char>(c)) == HexValue(static_cast<char>(c)));
    }
    return 0;
}
