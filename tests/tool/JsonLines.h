#pragma once

#include <string>
#include <utility>
#include <vector>

// A strict reader of JSON Lines for the tool's tests (RFC 8259 grammar, nothing more): one value
// a line, no duplicate names, no raw control or non-ASCII bytes in strings, escapes decoded to
// UTF-16. A lone surrogate is refused, except U+DC80-U+DCFF, the tool's mark of a byte that did
// not decode.
struct JsonValue {
    enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };
    Kind kind = Kind::kNull;
    bool boolean = false;
    std::string number; // as written
    std::u16string text;
    std::vector<JsonValue> items;
    std::vector<std::pair<std::u16string, JsonValue>> members;

    // The member with this ASCII name, or null.
    const JsonValue *Member(const char *name) const;
};

// Splits `output` into lines (each must end with a line feed) and reads each as one value;
// false with `error` naming the line and the place when one is not JSON.
bool ReadJsonLines(const std::string &output, std::vector<JsonValue> &values, std::string &error);

// A decoded string as ASCII, for comparing with expected words; non-ASCII units as \uXXXX.
std::string AsciiOf(const std::u16string &text);
