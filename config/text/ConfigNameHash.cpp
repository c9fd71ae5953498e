#include "config/text/ConfigNameHash.h"

#include "config/base/_ConfigChars.h"

#include "config/text/ConfigStrings.h"

#include <cstring>

namespace {

// HalfSipHash-1-3 (Aumasson and Bernstein's SipHash on 32-bit words, as Linux keys its hash
// tables on 32-bit machines): made to be keyed against crafted collisions, and a third of
// SipHash-1-3's cost on the 32-bit DLL, where the table needs only 32 bits of hash anyway. One
// hash for both builds, so that the native tests and fuzzers run the one the DLL ships.
struct SipState {
    uint32_t v0, v1, v2, v3;
};

uint32_t Rotl(uint32_t value, unsigned bits) {
    return (value << bits) | (value >> (32 - bits));
}

void SipRound(SipState &s) {
    s.v0 += s.v1;
    s.v1 = Rotl(s.v1, 5) ^ s.v0;
    s.v0 = Rotl(s.v0, 16);
    s.v2 += s.v3;
    s.v3 = Rotl(s.v3, 8) ^ s.v2;
    s.v0 += s.v3;
    s.v3 = Rotl(s.v3, 7) ^ s.v0;
    s.v2 += s.v1;
    s.v1 = Rotl(s.v1, 13) ^ s.v2;
    s.v2 = Rotl(s.v2, 16);
}

void Absorb(SipState &s, uint32_t word) {
    s.v3 ^= word;
    SipRound(s);
    s.v0 ^= word;
}

} // namespace

uint32_t HashConfigName(const char *name, int32_t caseSensitive, const ConfigNameKey *key) {
    SipState s = {key->words[0], key->words[1], 0x6C796765u ^ key->words[0],
                  0x74656462u ^ key->words[1]};
    // Leading whitespace and a remainder of whitespace only never make two names differ, so they
    // are left out; whitespace inside the name is compared as bytes and hashed as bytes.
    const char *start = name ? SkipWhitespace(name) : "";
    size_t length = TrimmedLength(start, strlen(start));
    const auto take = [&s, caseSensitive](uint32_t word) {
        Absorb(s, caseSensitive ? word : ConfigToUpperWord(word));
    };
    size_t offset = 0;
    for (; offset + 4 <= length; offset += 4) {
        uint32_t word = 0;
        memcpy(&word, start + offset, 4);
        take(word);
    }
    if (offset < length) {
        // The bytes left over: the last word of the name when it has one (some bytes of it are
        // hashed twice, which is the same for equal names), else the bytes one by one. With the
        // length behind them, names of one length give words of their own.
        uint32_t word = 0;
        if (length >= 4) {
            memcpy(&word, start + length - 4, 4);
        } else {
            for (size_t byte = 0; byte < length; ++byte) {
                word |= uint32_t{static_cast<unsigned char>(start[byte])} << (byte * 8);
            }
        }
        take(word);
    }
    // A null name hashes as no name can: its length word has the top bit set.
    Absorb(s, static_cast<uint32_t>(length) ^ (name ? 0 : 0x80000000u));
    s.v2 ^= 0xFF;
    SipRound(s);
    SipRound(s);
    SipRound(s);
    return HookNameHash(s.v1 ^ s.v3);
}
