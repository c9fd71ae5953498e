#pragma once

#include <cstdint>
#include <string>

// The hostile file shapes, written once for the tests (into a string) and the benchmarks (into
// a buffered file, at sizes up to 50 MB): each generator writes into a sink.

// Where a generator puts a file's bytes. An entry is a line that counts for the benchmarks' time
// per entry; the tests ignore the count.
class ShapeSink {
public:
    ShapeSink() = default;
    ShapeSink(const ShapeSink &) = delete;
    ShapeSink &operator=(const ShapeSink &) = delete;
    virtual ~ShapeSink() = default;

    virtual void Put(const std::string &text) = 0;
    // `bytes` more are coming: a sink in memory takes them in one block.
    virtual void Reserve(uint64_t bytes) { (void)bytes; }
    void Entry(const std::string &text) {
        Put(text);
        ++entries_;
    }
    virtual uint64_t Bytes() const = 0;
    int64_t Entries() const { return entries_; }

private:
    int64_t entries_ = 0;
};

// The whole file in memory, for the tests.
class StringSink : public ShapeSink {
public:
    void Put(const std::string &text) override { text_ += text; }
    void Reserve(uint64_t bytes) override { text_.reserve(text_.size() + bytes); }
    uint64_t Bytes() const override { return text_.size(); }
    std::string &Text() { return text_; }

private:
    std::string text_;
};

// splitmix64: the same numbers on every machine, so every run writes the same files.
class ShapeRandom {
public:
    explicit ShapeRandom(uint64_t seed) : state_(seed) {}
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
    // From `minWords` to `maxWords` words of the list, one space between two.
    template <size_t N>
    std::string Words(const char *const (&words)[N], uint32_t minWords, uint32_t maxWords) {
        return Words(words, N, minWords, maxWords);
    }
    std::string Words(const char *const *words, size_t count, uint32_t minWords, uint32_t maxWords);

private:
    uint64_t state_;
};

// Runs `make` and returns what it wrote, for the tests' tables.
template <typename Make> std::string ShapeText(Make make) {
    StringSink sink;
    make(sink);
    return std::move(sink.Text());
}

namespace shapes {

// Pseudo-random bytes without a byte-order mark.
void Noise(ShapeSink &out, uint64_t bytes);

// "[S]", then `count` lines "\0key<i>=value<i>": NUL bytes as the only line ends.
void NulBetweenLines(ShapeSink &out, int32_t count);

// `count` sections "[section<i>]", nothing in them.
void ManySections(ShapeSink &out, int32_t count);

// "[S]" holding `count` keys "key<i>=value<i>".
void ManyKeys(ShapeSink &out, int32_t count);

// Every line end of one, two and three of CR, LF and NUL, each between two key lines k<i>=v of
// the section "S" (40 keys).
void LineEndMixes(ShapeSink &out);

// Each byte from 0x80 up in a section name and in its one key and value.
void HighBytesInNames(ShapeSink &out);

// The key "k" of the section "S" whose value is `length` bytes on one line.
void LongLine(ShapeSink &out, uint64_t length);

// Until the file reaches `bytes` (false when the names cannot be made or run out): sections
// whose names all shared one value of the unkeyed hash the reader had before (see
// CollidingNames.h), one key each. Entries are the sections.
bool CollidingSections(ShapeSink &out, uint64_t bytes);

// Until the file reaches `bytes`: one section of short line-part runs, "N Line1"/"N Line2".
void LineRuns(ShapeSink &out, uint64_t bytes);

// Until the file reaches `bytes`: 1,000 sections that each get one key in turn.
void SectionsInTurn(ShapeSink &out, uint64_t bytes);

// One multi-line key of `parts` line parts: "Text Line1", "Text Line2", ...
void LineParts(ShapeSink &out, int64_t parts);

// Names whose first 40 bytes are the same in every name ("com.example.orders..."), as
// hierarchical names are; with `shared` false the same file with those 40 bytes random instead:
// both files have the same size and lines. `count` keys of one section "Settings", or `count`
// sections of one key each (the entries).
constexpr size_t kSharedPrefixLength = 40;
void PrefixKeys(ShapeSink &out, int64_t count, bool shared);
void PrefixSections(ShapeSink &out, int64_t count, bool shared);

} // namespace shapes
