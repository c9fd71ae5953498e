#include "config/text/ConfigNameHash.h"

#include "config/base/_ConfigChars.h"
#include "config/text/ConfigStrings.h"

#include <cstring>

namespace {

constexpr uint32_t kFnvOffset = 2166136261u;
constexpr uint32_t kFnvPrime = 16777619u;

// Spreads every input bit over the whole word, so that the low bits a table uses stay varied.
uint32_t Finish(uint32_t hash) {
    hash ^= hash >> 16;
    hash *= 0x85EBCA6Bu;
    hash ^= hash >> 13;
    hash *= 0xC2B2AE35u;
    hash ^= hash >> 16;
    return hash;
}

} // namespace

uint32_t HashConfigName(const char *name, int32_t caseSensitive, uint32_t seed) {
    uint32_t hash = (kFnvOffset ^ seed) * kFnvPrime;
    if (name == nullptr) {
        return HookNameHash(Finish(hash));
    }
    // Leading whitespace and a remainder of whitespace only never make two names differ, so they
    // are left out; whitespace inside the name is compared as bytes and hashed as bytes.
    const char *start = SkipWhitespace(name);
    size_t length = TrimmedLength(start, strlen(start));
    for (size_t i = 0; i < length; ++i) {
        unsigned char byte = static_cast<unsigned char>(start[i]);
        hash ^= caseSensitive ? byte : ConfigToUpper(byte);
        hash *= kFnvPrime;
    }
    return HookNameHash(Finish(hash));
}
