#pragma once

#include "tests/config/common/ReferenceLines.h"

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

// A read-only stream over a copy of the bytes (an empty input gives an empty stream).
class MemoryStream {
public:
    explicit MemoryStream(const std::string &bytes) : bytes_(bytes.begin(), bytes.end()) {
        bytes_.push_back('\0'); // fmemopen wants a buffer even for zero bytes
        stream_ = fmemopen(bytes_.data(), bytes.size(), "rb");
        Require(stream_ != nullptr);
    }
    // Only ever read: closing cannot lose anything.
    ~MemoryStream() { (void)fclose(stream_); }
    MemoryStream(const MemoryStream &) = delete;
    MemoryStream &operator=(const MemoryStream &) = delete;

    FILE *get() const { return stream_; }

private:
    std::vector<char> bytes_;
    FILE *stream_ = nullptr;
};
