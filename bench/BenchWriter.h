#pragma once

#include "tests/common/HostileShapes.h"

#include <cstdint>
#include <cstdio>
#include <string>

// A buffered writer that keeps generation fast for the 50 MB and 64 MiB files; it counts the
// bytes written, so that a generator can stop at a size, and the entries it was told of.
class BenchWriter : public ShapeSink {
public:
    explicit BenchWriter(FILE *out) : out_(out) {}
    ~BenchWriter() override { Flush(); }

    void Put(const std::string &text) override {
        buffer_ += text;
        bytes_ += text.size();
        if (buffer_.size() > (1u << 20)) {
            Flush();
        }
    }
    void Flush() {
        if (!buffer_.empty() && fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size()) {
            failed_ = true;
        }
        buffer_.clear();
    }
    bool Failed() const { return failed_; }
    uint64_t Bytes() const override { return bytes_; }

private:
    FILE *out_;
    std::string buffer_;
    uint64_t bytes_ = 0;
    bool failed_ = false;
};
