#pragma once

#include <cstdint>
#include <cstring>

// The 32-bit name hash of release 1.1.0, written out once for the files crafted against it: it
// took a name four bytes at a time, each step (rotate(h) ^ word) * odd, then mixed in the
// length and finished bijectively. Each step can be run backwards, which is how names are
// crafted to end in one state.
namespace release_hash {

constexpr uint32_t kMultiplier = 0x9E3779B1u;
constexpr uint32_t kOffset = 2166136261u;

inline uint32_t Rotate(uint32_t value) {
    return (value << 13) | (value >> 19);
}

inline uint32_t Word(const char *bytes) {
    uint32_t word = 0;
    memcpy(&word, bytes, sizeof word);
    return word;
}

inline uint32_t Step(uint32_t state, uint32_t word) {
    return (Rotate(state) ^ word) * kMultiplier;
}

// The multiplicative inverse of an odd number modulo 2^32 (Newton's iteration).
inline uint32_t Inverse(uint32_t odd) {
    uint32_t inverse = odd;
    for (int i = 0; i < 5; ++i) {
        inverse *= 2 - odd * inverse;
    }
    return inverse;
}

// A byte a crafted name may hold: printable or high, never lower case (folding would change
// it), whitespace or a character that means something on a line.
inline bool Allowed(uint32_t byte) {
    if (byte >= 0xA0) {
        return true;
    }
    if (byte <= 0x20 || byte >= 0x7F || (byte >= 'a' && byte <= 'z')) {
        return false;
    }
    return std::strchr("[]=;#\"'\\", static_cast<int>(byte)) == nullptr;
}

} // namespace release_hash
