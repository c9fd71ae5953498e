#pragma once

#include "bench/BenchWriter.h"

#include <cstdint>
#include <string>

// Keys of section "Service" crafted against the name hash of release 1.1.0 (32-bit, a word at a
// time, a section's keys seeded with its name's hash), each file beside a control of the same
// size and name lengths with random names. Crafted names end in a free word and a word that
// brings the hash's state after them to one value, so that every key of a length has one hash;
// a hash keyed per load sees them as names like any other.

// The shapes a key's name takes: its start, and whether its last eight bytes are crafted.
enum class KeyStart {
    kNone,         // eight bytes and no more
    kShared,       // a 256-byte start every key shares, as written
    kSharedInCase, // a 1024-byte start every key shares, in a letter case of its own
    kRandom256,    // a random start of 256 bytes (the control of kShared)
    kRandom1024,   // a random start of 1024 bytes (the control of kSharedInCase)
};

struct KeyShape {
    KeyStart start;
    bool crafted;   // the last eight bytes collide; else they are random
    bool ascending; // written in name order; else shuffled
};

// "[Service]", keys of the shape up to about `bytes` bytes, then the key the lookup wants.
void WriteCraftedKeys(BenchWriter &out, const KeyShape &shape, uint64_t bytes);

// A crafted file and its control, by row name.
struct CraftedPair {
    const char *crafted;
    const char *control;
};

inline constexpr CraftedPair kCraftedPairs[] = {
    {"svc-hash8-1mb", "svc-random8-1mb"},
    {"svc-hash8-13mb", "svc-random8-13mb"},
    {"svc-hash264-shuffled-1mb", "svc-random264-1mb"},
    {"svc-hash264-shuffled-13mb", "svc-random264-13mb"},
    {"svc-hash264-ascending-1mb", "svc-random264-1mb"},
    {"svc-hash264-ascending-13mb", "svc-random264-13mb"},
    {"svc-hash1032-case-1mb", "svc-random1032-1mb"},
    {"svc-hash1032-case-13mb", "svc-random1032-13mb"},
    {"svc-case1032-1mb", "svc-random1032-1mb"},
    {"svc-case1032-13mb", "svc-random1032-13mb"},
};

// Whether `name` is one of the files above, crafted or control.
inline bool IsCraftedOrControl(const std::string &name) {
    for (const CraftedPair &pair : kCraftedPairs) {
        if (name == pair.crafted || name == pair.control) {
            return true;
        }
    }
    return false;
}
