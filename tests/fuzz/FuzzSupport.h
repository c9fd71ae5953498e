#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A broken invariant stops the fuzzer on the spot, with the input that broke it.
inline void Require(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

// The lines of `bytes` as the line reader is meant to split them: CR, LF and NUL end a line; a
// line end that directly follows one of another kind is the second half of a pair and ends
// nothing; the previous end counts as NUL at the start, so a leading CR or LF is skipped. A last
// line without a line end counts when it holds at least one byte.
inline std::vector<std::string> ReferenceLines(const std::string &bytes) {
    auto isEnd = [](unsigned char c) { return c == '\r' || c == '\n' || c == '\0'; };
    std::vector<std::string> lines;
    unsigned char last = 0;
    size_t i = 0;
    while (i < bytes.size()) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (isEnd(c) && c != last) {
            ++i;
        }
        std::string line;
        while (i < bytes.size() && !isEnd(static_cast<unsigned char>(bytes[i]))) {
            line += bytes[i++];
        }
        if (i < bytes.size()) {
            last = static_cast<unsigned char>(bytes[i++]);
            lines.push_back(line);
        } else if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

// A read-only stream over a copy of the bytes (an empty input gives an empty stream).
class MemoryStream {
public:
    explicit MemoryStream(const std::string &bytes) : bytes_(bytes.begin(), bytes.end()) {
        bytes_.push_back('\0'); // fmemopen wants a buffer even for zero bytes
        stream_ = fmemopen(bytes_.data(), bytes.size(), "rb");
        Require(stream_ != nullptr);
    }
    ~MemoryStream() { fclose(stream_); }
    MemoryStream(const MemoryStream &) = delete;
    MemoryStream &operator=(const MemoryStream &) = delete;

    FILE *get() const { return stream_; }

private:
    std::vector<char> bytes_;
    FILE *stream_ = nullptr;
};
