#include "config/text/ConfigNameHash.h"

#include "config/text/ConfigStrings.h"

#include <cstring>

namespace {

// The name is hashed a machine word at a time: 8 bytes on a 64-bit build, 4 on the DLL's.
using Word = uintptr_t;
constexpr size_t kWordBytes = sizeof(Word);
constexpr Word kOnes = ~Word{0} / 0xFF; // 0x01 in every byte
constexpr Word kHighBits = kOnes * 0x80;
constexpr Word kMultiplier = kWordBytes == 8 ? Word(0x9E3779B97F4A7C15u) : Word(0x9E3779B1u);
constexpr unsigned kRotation = kWordBytes == 8 ? 29 : 13;

Word Rotate(Word value) {
    return (value << kRotation) | (value >> (kWordBytes * 8 - kRotation));
}

// The word with each of its bytes 'a'..'z' upper-cased as ConfigToUpper does, all at once:
// bytes from 128 up stay as they are. The sums stay within each byte (a byte below 128 plus
// at most 0x1F), so one byte never carries into the next.
Word FoldCase(Word word) {
    Word low = word & ~kHighBits;
    Word fromA = low + kOnes * (0x80 - 'a');
    Word pastZ = low + kOnes * (0x80 - 'z' - 1);
    Word letters = fromA & ~pastZ & ~word & kHighBits;
    return word ^ (letters >> 2);
}

// Spreads every input bit over the whole word, so that the low bits a table uses stay varied.
uint32_t Finish(uint32_t hash) {
    hash ^= hash >> 16;
    hash *= 0x85EBCA6Bu;
    hash ^= hash >> 13;
    hash *= 0xC2B2AE35u;
    hash ^= hash >> 16;
    return hash;
}

uint32_t Fold(Word hash) {
    if constexpr (kWordBytes == 8) {
        return static_cast<uint32_t>(hash ^ (hash >> 32));
    } else {
        return static_cast<uint32_t>(hash);
    }
}

} // namespace

uint32_t HashConfigName(const char *name, int32_t caseSensitive, uint32_t seed) {
    Word hash = (Word{seed} ^ Word{2166136261u}) * kMultiplier;
    if (name == nullptr) {
        return HookNameHash(Finish(Fold(hash)));
    }
    // Leading whitespace and a remainder of whitespace only never make two names differ, so they
    // are left out; whitespace inside the name is compared as bytes and hashed as bytes.
    const char *start = SkipWhitespace(name);
    size_t length = TrimmedLength(start, strlen(start));
    size_t offset = 0;
    for (; offset + kWordBytes <= length; offset += kWordBytes) {
        Word word = 0;
        memcpy(&word, start + offset, kWordBytes);
        hash = (Rotate(hash) ^ (caseSensitive ? word : FoldCase(word))) * kMultiplier;
    }
    if (offset < length) {
        // The bytes left over: the last word of the name when it has one (some bytes of it are
        // hashed twice, which is the same for equal names), else the bytes one by one.
        Word word = 0;
        if (length >= kWordBytes) {
            memcpy(&word, start + length - kWordBytes, kWordBytes);
        } else {
            for (size_t byte = 0; byte < length; ++byte) {
                word |= Word{static_cast<unsigned char>(start[byte])} << (byte * 8);
            }
        }
        hash = (Rotate(hash) ^ (caseSensitive ? word : FoldCase(word))) * kMultiplier;
    }
    hash = (Rotate(hash) ^ Word{length}) * kMultiplier;
    return HookNameHash(Finish(Fold(hash)));
}
