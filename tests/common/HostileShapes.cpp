/*
 * Generates INI texts that strain a reader by size, odd bytes or awkward names, and passes them
 * piece by piece to a ShapeSink. Some shapes take a count; others take a size and add whole
 * records until out.Bytes() reaches it, so they may end slightly above it. Where words or numbers
 * are drawn at random, the seed is the size or count plus a small number that differs for each
 * generator, which ties the text to the arguments.
 */
#include "tests/common/HostileShapes.h"

#include "tests/common/CollidingNames.h"

std::string ShapeRandom::Words(const char *const *words, size_t count, uint32_t minWords,
                               uint32_t maxWords) {
    // The + 1 makes maxWords itself possible: 1 and 4 give 1 + Below(4). maxWords must not be less
    // than minWords, or the unsigned difference wraps, and count must not be 0.
    uint32_t n = minWords + Below(maxWords - minWords + 1);
    std::string text;
    for (uint32_t word = 0; word < n; ++word) {
        text += word == 0 ? "" : " ";
        text += words[Below(static_cast<uint32_t>(count))];
    }
    return text;
}

namespace shapes {

namespace {

constexpr size_t kBlock = size_t{1} << 16;

// `length` bytes of `byte`, in blocks, so that a 64 MiB line never needs a second copy.
void PutRun(ShapeSink &out, char byte, uint64_t length) {
    const std::string block(kBlock, byte);
    // 150000 bytes go out as two blocks of 65536 and a rest of 18928. For an exact multiple of the
    // block the last Put gets an empty string.
    for (; length >= kBlock; length -= kBlock) {
        out.Put(block);
    }
    out.Put(block.substr(0, static_cast<size_t>(length)));
}

const char *const kWords[] = {"order", "the",   "queue", "of",   "reply",   "tracks",
                              "and",   "every", "state", "sent", "message", "retry"};

// A key line with a name of its own and a short value.
std::string KeyLine(ShapeRandom &random, int64_t number) {
    return "Key_" + std::to_string(number) + " = " + random.Words(kWords, 1, 4) + "\r\n";
}

// The first bytes of each name: the shared prefix, or as many random name characters.
class NamePrefix {
public:
    // Shared and random prefixes have the same length, so files made either way differ in how
    // early their names diverge, not in how long the names are.
    NamePrefix(const char *shared, bool isShared, uint64_t seed)
        : shared_(shared), isShared_(isShared), random_(seed) {}
    std::string Next() {
        if (isShared_) {
            return shared_;
        }
        constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz012345";
        std::string prefix(kSharedPrefixLength, ' ');
        uint64_t bits = 0;
        for (size_t i = 0; i < prefix.size(); ++i) {
            // One 64-bit draw serves 12 characters at 5 bits each, using 60 bits; a prefix of 40
            // characters draws at 0, 12, 24 and 36.
            bits = i % 12 == 0 ? random_.Next() : bits >> 5;
            prefix[i] = kAlphabet[bits & 31u];
        }
        return prefix;
    }

private:
    std::string shared_;
    bool isShared_;
    ShapeRandom random_;
};

// Three letters and a number below a million after the prefix: at most 49 bytes, all that inih
// keeps of a section name.
const char *const kSuffixWords[] = {"min", "max", "avg", "p50", "p99", "sum"};

} // namespace

void Noise(ShapeSink &out, uint64_t bytes) {
    uint32_t state = 0x2545F491;
    std::string block;
    for (uint64_t i = 0; i < bytes; ++i) {
        // The state wraps modulo 2^32 from a fixed start, so a shorter text is the beginning of a
        // longer one. The top byte is used because the low bits of such a generator repeat after
        // short periods.
        state = state * 1664525u + 1013904223u;
        // The fixed first byte keeps the text from starting with a byte-order mark.
        block += i == 0 ? 'n' : static_cast<char>(state >> 24);
        if (block.size() == kBlock) {
            out.Put(block);
            block.clear();
        }
    }
    out.Put(block);
}

void NulBetweenLines(ShapeSink &out, int32_t count) {
    out.Put("[S]");
    for (int32_t i = 0; i < count; ++i) {
        std::string n = std::to_string(i);
        // The NUL is the only thing between one key and the next; there is no line end in the
        // text. It is built by count because a literal starting with "\0" would give an empty
        // string.
        out.Entry(std::string(1, '\0').append("key").append(n).append("=value").append(n));
    }
}

void ManySections(ShapeSink &out, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        out.Entry("[section" + std::to_string(i) + "]\n");
    }
}

void ManyKeys(ShapeSink &out, int32_t count) {
    out.Put("[S]\n");
    for (int32_t i = 0; i < count; ++i) {
        std::string n = std::to_string(i);
        out.Entry(std::string("key").append(n).append("=value").append(n).append("\n"));
    }
}

void LineEndMixes(ShapeSink &out) {
    const char ends[] = {'\r', '\n', '\0'};
    std::string text = "[S]\nk0=v";
    int32_t key = 1;
    for (int length = 1; length <= 3; ++length) {
        // All 3 + 9 + 27 = 39 sequences of one to three end bytes occur, each followed by a new
        // key, k1 to k39. The number c is read as base-3 digits, lowest first: length 2 and c = 5
        // give digits 2 and 1, a NUL and then a line feed.
        int combinations = length == 1 ? 3 : length == 2 ? 9 : 27;
        for (int c = 0; c < combinations; ++c) {
            for (int i = 0, rest = c; i < length; ++i, rest /= 3) {
                text += ends[rest % 3];
            }
            text += "k" + std::to_string(key++) + "=v";
        }
    }
    out.Put(text);
}

void HighBytesInNames(ShapeSink &out) {
    // Each byte stands alone between ASCII characters, so none of these names or values is valid
    // UTF-8.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        std::string b(1, static_cast<char>(byte));
        out.Put(std::string("[").append(b).append("name").append(b).append("]\n"));
        out.Entry(std::string(b).append("key=").append(b).append("value").append(b).append("\n"));
    }
}

void LongLine(ShapeSink &out, uint64_t length) {
    // The text around the run takes 7 bytes, so the reserved 8 cover it.
    out.Reserve(length + 8);
    out.Put("[S]\nk=");
    PutRun(out, 'v', length);
    out.Entry("\n");
}

bool CollidingSections(ShapeSink &out, uint64_t bytes) {
    CollidingNames names;
    if (!names.Build()) {
        return false;
    }
    ShapeRandom random(bytes + 3);
    // The names run out after kCount sections; if the size is not reached by then the result is
    // false, and what was written stays in the sink.
    for (uint32_t section = 0; out.Bytes() < bytes && section < CollidingNames::kCount; ++section) {
        out.Entry("[" + names.Name(section) + "]\r\n");
        out.Put(KeyLine(random, section + 1));
    }
    return out.Bytes() >= bytes;
}

void LineRuns(ShapeSink &out, uint64_t bytes) {
    ShapeRandom random(bytes + 4);
    out.Put("[Descriptions]\r\n");
    // Each run is a separate key of two parts, Queue_7 Line1 and Queue_7 Line2, so the reader
    // makes many short joins; LineParts makes a single long one.
    for (int64_t run = 1; out.Bytes() < bytes; ++run) {
        std::string name = "Queue_" + std::to_string(run);
        out.Entry(name + " Line1 = " + random.Words(kWords, 2, 5) + " \r\n");
        out.Entry(name + " Line2 = " + random.Words(kWords, 1, 4) + "\r\n");
    }
}

void SectionsInTurn(ShapeSink &out, uint64_t bytes) {
    constexpr int64_t kSections = 1000;
    ShapeRandom random(bytes + 5);
    for (int64_t line = 0; out.Bytes() < bytes; ++line) {
        // 7919 shares no factor with 1000, so 1000 lines in a row visit every section once, in the
        // order 0, 919, 838 and so on. The key number rises only after a full round, so no section
        // gets the same key twice.
        out.Put("[Queue_" + std::to_string((line * 7919) % kSections) + "]\r\n");
        out.Entry(KeyLine(random, line / kSections + 1));
    }
}

void LineParts(ShapeSink &out, int64_t parts) {
    out.Put("[Notes]\r\n");
    for (int64_t part = 1; part <= parts; ++part) {
        out.Entry("Text Line" + std::to_string(part) + " = part " + std::to_string(part) + " \r\n");
    }
}

void PrefixKeys(ShapeSink &out, int64_t count, bool shared) {
    constexpr char kPrefix[] = "com.example.orders.fulfilment.retry.max.";
    static_assert(sizeof kPrefix - 1 == kSharedPrefixLength, "the prefix is 40 bytes");
    // The prefixes have their own generator, so switching shared on or off leaves the draws for
    // suffixes and values as they were. The running number keeps names distinct even under one
    // prefix.
    NamePrefix prefix(kPrefix, shared, static_cast<uint64_t>(count) + 6);
    ShapeRandom random(static_cast<uint64_t>(count) + 7);
    out.Put("[Settings]\r\n");
    for (int64_t key = 0; key < count; ++key) {
        out.Entry(prefix.Next() + random.Pick(kSuffixWords) + std::to_string(key) + " = " +
                  std::to_string(random.Below(100000)) + "\r\n");
    }
}

void PrefixSections(ShapeSink &out, int64_t count, bool shared) {
    constexpr char kPrefix[] = "Service.Endpoints.Bindings.Http.Timeout.";
    static_assert(sizeof kPrefix - 1 == kSharedPrefixLength, "the prefix is 40 bytes");
    NamePrefix prefix(kPrefix, shared, static_cast<uint64_t>(count) + 8);
    ShapeRandom random(static_cast<uint64_t>(count) + 9);
    for (int64_t section = 0; section < count; ++section) {
        // Number 999999 is the last to fit: 40 bytes of prefix, 3 letters and 6 digits make 49.
        out.Entry("[" + prefix.Next() + random.Pick(kSuffixWords) + std::to_string(section) +
                  "]\r\n");
        out.Put("Value = " + std::to_string(random.Below(100000)) + "\r\n");
    }
}

} // namespace shapes
