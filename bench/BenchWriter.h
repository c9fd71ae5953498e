#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// A buffered writer that keeps generation fast for the 50 MB and 64 MiB files; it counts the
// bytes written, so that a generator can stop at a size, and the entries it was told of.
class BenchWriter {
public:
    explicit BenchWriter(FILE *out) : out_(out) {}
    BenchWriter(const BenchWriter &) = delete;
    BenchWriter &operator=(const BenchWriter &) = delete;
    ~BenchWriter() { Flush(); }

    void Put(const std::string &text) {
        buffer_ += text;
        bytes_ += text.size();
        if (buffer_.size() > (1u << 20)) {
            Flush();
        }
    }
    // A key line (or, for the section rows, a section) that counts for the time per entry.
    void Entry(const std::string &text) {
        Put(text);
        ++entries_;
    }
    void Flush() {
        if (!buffer_.empty() && fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size()) {
            failed_ = true;
        }
        buffer_.clear();
    }
    bool Failed() const { return failed_; }
    uint64_t Bytes() const { return bytes_; }
    int64_t Entries() const { return entries_; }

private:
    FILE *out_;
    std::string buffer_;
    uint64_t bytes_ = 0;
    int64_t entries_ = 0;
    bool failed_ = false;
};

// splitmix64: the same numbers on every machine, so every run writes the same files.
class BenchRandom {
public:
    explicit BenchRandom(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // A number in [0, n).
    uint32_t Below(uint32_t n) { return static_cast<uint32_t>(Next() % n); }
    template <typename T, size_t N> const T &Pick(const T (&items)[N]) {
        return items[Below(static_cast<uint32_t>(N))];
    }

private:
    uint64_t state_;
};
