// Parses one line in strict and loose mode into buffers of exactly the documented size and
// checks that the kind and the pieces agree with the line.

#include "config/document/LineParser.h"

#include "tests/fuzz/FuzzSupport.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr char kUntouched = '\x7F';

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// An output of strlen(line) + 1 bytes, its own heap block so that a write past it is caught.
class Output {
public:
    explicit Output(size_t size) : size_(size), bytes_(new char[size]) {
        memset(bytes_.get(), kUntouched, size);
    }
    char *get() { return bytes_.get(); }
    bool untouched() const {
        for (size_t i = 0; i < size_; ++i) {
            if (bytes_[i] != kUntouched) {
                return false;
            }
        }
        return true;
    }
    // The text written, which must end within the block.
    std::string text() const {
        const void *end = memchr(bytes_.get(), '\0', size_);
        Require(end != nullptr);
        return std::string(bytes_.get(),
                           static_cast<size_t>(static_cast<const char *>(end) - bytes_.get()));
    }

private:
    size_t size_;
    std::unique_ptr<char[]> bytes_;
};

std::string Trim(const std::string &text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && IsSpace(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

void Check(int32_t loose, const std::string &line) {
    Output section(line.size() + 1), key(line.size() + 1), value(line.size() + 1);
    LineKind kind = ParseConfigLine(loose, line.c_str(), section.get(), key.get(), value.get());
    size_t start = 0;
    while (start < line.size() && IsSpace(line[start])) {
        ++start;
    }
    std::string rest = line.substr(start);
    if (!rest.empty() && rest[0] == ';') {
        Require(kind == kLineNone);
        Require(section.untouched() && key.untouched() && value.untouched());
        return;
    }
    if (!rest.empty() && rest[0] == '[') {
        size_t close = rest.find(']');
        std::string name = close == std::string::npos ? "" : Trim(rest.substr(1, close - 1));
        Require(key.untouched() && value.untouched());
        if (name.empty()) {
            Require(kind == kLineError && section.untouched());
        } else {
            Require(kind == kLineSection && section.text() == name);
        }
        return;
    }
    size_t separator = loose ? rest.find_first_of("=:") : rest.find('=');
    std::string k = separator == std::string::npos ? "" : Trim(rest.substr(0, separator));
    if (k.empty()) {
        Require(kind == kLineError);
        Require(section.untouched() && key.untouched() && value.untouched());
        return;
    }
    size_t valueStart = separator + 1;
    if (rest[separator] == ':' && valueStart < rest.size() && rest[valueStart] == '=') {
        ++valueStart;
    }
    std::string v = Trim(rest.substr(valueStart));
    Require(kind == (v.empty() ? kLineEmptyValue : kLineKeyValue));
    Require(section.untouched() && key.text() == k && value.text() == v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // A line never holds a NUL: the line reader ends lines there.
    std::string line(reinterpret_cast<const char *>(data),
                     strnlen(reinterpret_cast<const char *>(data), size));
    Check(0, line);
    Check(1, line);
    return 0;
}
