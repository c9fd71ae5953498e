#include "tests/tool/JsonLines.h"

#include <cstring>

namespace {

class Reader {
public:
    Reader(const std::string &text, size_t begin, size_t end)
        : text_(text), at_(begin), end_(end) {}

    bool Line(JsonValue &value) {
        SkipSpace();
        if (!Value(value, 0)) {
            return false;
        }
        SkipSpace();
        return at_ == end_ || Fail("text after the value");
    }

    std::string error;
    size_t at() const { return at_; }

private:
    bool Fail(const char *what) {
        if (error.empty()) {
            error = what;
        }
        return false;
    }

    void SkipSpace() {
        while (at_ < end_ && std::strchr(" \t\r", text_[at_]) != nullptr && text_[at_] != '\0') {
            ++at_;
        }
    }

    bool Literal(const char *word) {
        const size_t n = std::strlen(word);
        if (text_.compare(at_, n, word) != 0 || at_ + n > end_) {
            return Fail("not a value");
        }
        at_ += n;
        return true;
    }

    bool Value(JsonValue &value, int depth) {
        if (depth > 64) {
            return Fail("nested too deep");
        }
        if (at_ >= end_) {
            return Fail("value missing");
        }
        switch (text_[at_]) {
        case '{':
            value.kind = JsonValue::Kind::kObject;
            return Object(value, depth);
        case '[':
            value.kind = JsonValue::Kind::kArray;
            return Array(value, depth);
        case '"':
            value.kind = JsonValue::Kind::kString;
            return String(value.text);
        case 't':
            value.kind = JsonValue::Kind::kBool;
            value.boolean = true;
            return Literal("true");
        case 'f':
            value.kind = JsonValue::Kind::kBool;
            return Literal("false");
        case 'n':
            return Literal("null");
        default:
            value.kind = JsonValue::Kind::kNumber;
            return Number(value.number);
        }
    }

    bool Digits() {
        const size_t start = at_;
        while (at_ < end_ && text_[at_] >= '0' && text_[at_] <= '9') {
            ++at_;
        }
        return at_ > start;
    }

    bool Number(std::string &number) {
        const size_t start = at_;
        if (at_ < end_ && text_[at_] == '-') {
            ++at_;
        }
        if (at_ < end_ && text_[at_] == '0') {
            ++at_;
        } else if (!Digits()) {
            return Fail("not a number");
        }
        if (at_ < end_ && text_[at_] == '.') {
            ++at_;
            if (!Digits()) {
                return Fail("no digits after the point");
            }
        }
        if (at_ < end_ && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ < end_ && (text_[at_] == '+' || text_[at_] == '-')) {
                ++at_;
            }
            if (!Digits()) {
                return Fail("no digits in the exponent");
            }
        }
        number = text_.substr(start, at_ - start);
        return true;
    }

    bool Hex4(unsigned &unit) {
        unit = 0;
        for (int i = 0; i < 4; ++i, ++at_) {
            if (at_ >= end_) {
                return Fail("short \\u escape");
            }
            const char c = text_[at_];
            unit <<= 4;
            if (c >= '0' && c <= '9') {
                unit |= static_cast<unsigned>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                unit |= static_cast<unsigned>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                unit |= static_cast<unsigned>(c - 'A' + 10);
            } else {
                return Fail("not a hexadecimal digit");
            }
        }
        return true;
    }

    bool String(std::u16string &out) {
        ++at_;
        bool highPending = false;
        while (true) {
            if (at_ >= end_) {
                return Fail("string not closed");
            }
            const auto c = static_cast<unsigned char>(text_[at_]);
            unsigned unit = c;
            if (c == '"') {
                ++at_;
                return !highPending || Fail("lone high surrogate");
            }
            if (c < 0x20 || c > 0x7E) {
                return Fail("raw control or non-ASCII byte in a string");
            }
            ++at_;
            if (c == '\\') {
                if (at_ >= end_) {
                    return Fail("escape at the end");
                }
                const char e = text_[at_++];
                static const char kSimple[] = "\"\\/bfnrt";
                static const char kMeans[] = "\"\\/\b\f\n\r\t";
                const char *found = std::strchr(kSimple, e);
                if (e == 'u') {
                    if (!Hex4(unit)) {
                        return false;
                    }
                } else if (found != nullptr && e != '\0') {
                    unit = static_cast<unsigned char>(kMeans[found - kSimple]);
                } else {
                    return Fail("unknown escape");
                }
            }
            const bool high = unit >= 0xD800 && unit <= 0xDBFF;
            const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
            if (highPending && !low) {
                return Fail("lone high surrogate");
            }
            if (low && !highPending && (unit < 0xDC80 || unit > 0xDCFF)) {
                return Fail("lone low surrogate outside U+DC80-U+DCFF");
            }
            highPending = high;
            out += static_cast<char16_t>(unit);
        }
    }

    bool Array(JsonValue &value, int depth) {
        ++at_;
        SkipSpace();
        if (at_ < end_ && text_[at_] == ']') {
            ++at_;
            return true;
        }
        while (true) {
            value.items.emplace_back();
            SkipSpace();
            if (!Value(value.items.back(), depth + 1)) {
                return false;
            }
            SkipSpace();
            if (at_ < end_ && text_[at_] == ',') {
                ++at_;
            } else if (at_ < end_ && text_[at_] == ']') {
                ++at_;
                return true;
            } else {
                return Fail("expected , or ]");
            }
        }
    }

    bool Object(JsonValue &value, int depth) {
        ++at_;
        SkipSpace();
        if (at_ < end_ && text_[at_] == '}') {
            ++at_;
            return true;
        }
        while (true) {
            SkipSpace();
            std::u16string name;
            if (at_ >= end_ || text_[at_] != '"' || !String(name)) {
                return Fail("expected a member name");
            }
            for (const auto &member : value.members) {
                if (member.first == name) {
                    return Fail("duplicate member name");
                }
            }
            SkipSpace();
            if (at_ >= end_ || text_[at_] != ':') {
                return Fail("expected :");
            }
            ++at_;
            SkipSpace();
            value.members.emplace_back(name, JsonValue());
            if (!Value(value.members.back().second, depth + 1)) {
                return false;
            }
            SkipSpace();
            if (at_ < end_ && text_[at_] == ',') {
                ++at_;
            } else if (at_ < end_ && text_[at_] == '}') {
                ++at_;
                return true;
            } else {
                return Fail("expected , or }");
            }
        }
    }

    const std::string &text_;
    size_t at_;
    size_t end_;
};

} // namespace

const JsonValue *JsonValue::Member(const char *name) const {
    std::u16string wanted;
    for (const char *p = name; *p != '\0'; ++p) {
        wanted += static_cast<char16_t>(static_cast<unsigned char>(*p));
    }
    for (const auto &member : members) {
        if (member.first == wanted) {
            return &member.second;
        }
    }
    return nullptr;
}

bool ReadJsonLines(const std::string &output, std::vector<JsonValue> &values, std::string &error) {
    size_t begin = 0;
    while (begin < output.size()) {
        const size_t end = output.find('\n', begin);
        if (end == std::string::npos) {
            error = "line " + std::to_string(values.size() + 1) + " has no line feed";
            return false;
        }
        Reader reader(output, begin, end);
        values.emplace_back();
        if (!reader.Line(values.back())) {
            error = "line " + std::to_string(values.size()) + ", byte " +
                    std::to_string(reader.at() - begin) + ": " + reader.error;
            return false;
        }
        begin = end + 1;
    }
    return true;
}

std::string AsciiOf(const std::u16string &text) {
    std::string out;
    for (const char16_t unit : text) {
        if (unit >= 0x20 && unit < 0x7F) {
            out += static_cast<char>(unit);
        } else {
            static const char kDigits[] = "0123456789ABCDEF";
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) {
                out += kDigits[(unit >> shift) & 0x0F];
            }
        }
    }
    return out;
}
