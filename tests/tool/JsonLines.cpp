// The tool's JSON read back by nlohmann/json, a strict reader: RFC 8259 grammar, every \u escape
// a whole character (a lone surrogate is refused), UTF-8 checked. Its SAX interface builds the
// values, so that a duplicate member name can be refused too, as I-JSON requires.
#include "tests/tool/JsonLines.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace {

using Json = nlohmann::json;

// Decodes UTF-8 into UTF-16 units. It does not validate: the lead byte alone decides the length,
// so the input has to be well-formed, as the strings from the strict reader are.
std::u16string Utf16Of(const std::string &utf8) {
    std::u16string text;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask strips the length bits from the lead byte: a three-byte sequence keeps 0xFF >>
        // 4 = 0x0F, its low four bits.
        uint32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        // Characters above the 16-bit range become a surrogate pair. U+1F600 leaves 0xF600 after
        // the subtraction, giving 0xD83D and 0xDE00.
        if (c >= 0x10000) {
            text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            text += static_cast<char16_t>(c);
        }
        i += length;
    }
    return text;
}

// Receives the reader's events and builds the value tree under root. Starting an array or object
// pushes it on open_ and ending it pops it; key() stores the name that the next Add uses.
// Returning false from a handler stops the parse.
class Builder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit Builder(JsonValue &root) : root_(root) {}

    bool null() { return Add(JsonValue::Kind::kNull) != nullptr; }
    bool boolean(bool value) {
        JsonValue *added = Add(JsonValue::Kind::kBool);
        added->boolean = value;
        return true;
    }
    bool number_integer(number_integer_t value) { return Number(std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) { return Number(std::to_string(value)); }
    // Keeps the number as written, so no digits are lost to floating-point conversion. Integers
    // too large for 64 bits arrive here as well.
    bool number_float(number_float_t, const string_t &written) { return Number(written); }
    bool string(string_t &value) {
        Add(JsonValue::Kind::kString)->text = Utf16Of(value);
        return true;
    }
    bool binary(binary_t &) { return Fail("binary value"); }
    bool start_object(std::size_t) {
        open_.push_back(Add(JsonValue::Kind::kObject));
        return true;
    }
    bool key(string_t &name) {
        key_ = Utf16Of(name);
        for (const auto &member : open_.back()->members) {
            if (member.first == key_) {
                return Fail("duplicate member name");
            }
        }
        return true;
    }
    bool end_object() {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        open_.push_back(Add(JsonValue::Kind::kArray));
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &error) {
        return Fail(error.what());
    }

    // Stays empty until a handler refuses something; ReadJsonLines adds it to the line number.
    std::string error;

private:
    bool Fail(const std::string &why) {
        error = why;
        return false;
    }

    bool Number(const std::string &written) {
        Add(JsonValue::Kind::kNumber)->number = written;
        return true;
    }

    // The next value, in the innermost open array or object, or the line's value itself.
    JsonValue *Add(JsonValue::Kind kind) {
        // With nothing open, the value is the line's outermost one and goes straight into root.
        JsonValue *added = &root_;
        if (!open_.empty() && open_.back()->kind == JsonValue::Kind::kArray) {
            open_.back()->items.emplace_back();
            added = &open_.back()->items.back();
        } else if (!open_.empty()) {
            // key_ is consumed as soon as the value starts, so names inside a nested object may
            // overwrite it without harm.
            open_.back()->members.emplace_back(key_, JsonValue());
            added = &open_.back()->members.back().second;
        }
        added->kind = kind;
        return added;
    }

    JsonValue &root_;
    // The chain of arrays and objects the reader is in: only the innermost one grows, so the
    // pointers to the outer ones stay valid.
    std::vector<JsonValue *> open_;
    std::u16string key_;
};

} // namespace

// Returns null when the name is absent, and for values that are not objects, since their member
// list is empty. The pointer refers into this value and is valid while its members are unchanged.
const JsonValue *JsonValue::Member(const char *name) const {
    const std::u16string wanted = Utf16Of(name);
    for (const auto &member : members) {
        if (member.first == wanted) {
            return &member.second;
        }
    }
    return nullptr;
}

// Appends one value per line and stops at the first bad one. Empty output succeeds with nothing
// added. Line numbers come from the size of values, so they are right when the caller passes an
// empty vector.
bool ReadJsonLines(const std::string &output, std::vector<JsonValue> &values, std::string &error) {
    size_t begin = 0;
    while (begin < output.size()) {
        const size_t end = output.find('\n', begin);
        if (end == std::string::npos) {
            // No value has been added for this line yet, hence the + 1; the parse error below is
            // reported after adding it and needs none.
            error = "line " + std::to_string(values.size() + 1) + " has no line feed";
            return false;
        }
        values.emplace_back();
        Builder builder(values.back());
        const std::string line = output.substr(begin, end - begin);
        // The last argument makes the reader demand the end of input after the value, so a second
        // value on the same line is refused. An empty line fails too.
        if (!Json::sax_parse(line, &builder, Json::input_format_t::json, true)) {
            error = "line " + std::to_string(values.size()) + ": " + builder.error;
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
            // Takes the four bits at a time from the top: 0x00E9 gives 0, 0, E, 9.
            for (int shift = 12; shift >= 0; shift -= 4) {
                out += kDigits[(unit >> shift) & 0x0F];
            }
        }
    }
    return out;
}
