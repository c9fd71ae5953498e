#pragma once

#include <string>
#include <utility>
#include <vector>

// A strict reader of JSON Lines for the tool's tests (nlohmann/json: RFC 8259 grammar, UTF-8
// checked, a lone surrogate refused; and no duplicate names, as I-JSON has it): one value a
// line, strings decoded to UTF-16. A line may end in CR LF.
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
