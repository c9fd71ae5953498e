#include "bench/CraftedKeys.h"

#include "tests/common/ReleaseNameHash.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using namespace release_hash;

// Keys crafted against release 1.1.0's hash stay the attack on that release whatever hash
// ships now.
constexpr uint32_t kFixedState = 0x2BADF00Du; // any value: the state every crafted key ends in

// Upper-cases 'a'..'z', as the hash folds case.
uint32_t Folded(const char *bytes) {
    char folded[4];
    for (int i = 0; i < 4; ++i) {
        folded[i] =
            bytes[i] >= 'a' && bytes[i] <= 'z' ? static_cast<char>(bytes[i] - 32) : bytes[i];
    }
    return Word(folded);
}

uint32_t Finish(uint32_t hash) {
    hash ^= hash >> 16;
    hash *= 0x85EBCA6Bu;
    hash ^= hash >> 13;
    hash *= 0xC2B2AE35u;
    hash ^= hash >> 16;
    return hash;
}

// The state after the words of `text` (a multiple of four bytes), case folded.
uint32_t StateAfter(uint32_t state, const std::string &text) {
    for (size_t offset = 0; offset + 4 <= text.size(); offset += 4) {
        state = Step(state, Folded(text.data() + offset));
    }
    return state;
}

// The seed of the keys of section "Service": its name's hash, seed 0.
uint32_t ServiceSeed() {
    const char *name = "Service"; // seven bytes: one word, then the last word "vice"
    uint32_t state = (0u ^ kOffset) * kMultiplier;
    state = Step(state, Folded(name));
    state = Step(state, Folded(name + 3));
    state = Step(state, 7);
    return Finish(state);
}

// The bytes a free word or a random name takes: every allowed byte, so that eight-byte names
// are plenty (the high ones are letters of the ANSI code page).
std::string FreeBytes() {
    std::string bytes;
    for (uint32_t byte = 0; byte < 256; ++byte) {
        if (Allowed(byte)) {
            bytes += static_cast<char>(byte);
        }
    }
    return bytes;
}

std::string RandomText(std::mt19937_64 &random, size_t length, const std::string &alphabet) {
    std::string text(length, ' ');
    for (char &c : text) {
        c = alphabet[random() % alphabet.size()];
    }
    return text;
}

std::string InOwnCase(std::mt19937_64 &random, const std::string &text) {
    std::string out = text;
    for (char &c : out) {
        if (c >= 'A' && c <= 'Z' && (random() & 1) != 0) {
            c = static_cast<char>(c + 32);
        }
    }
    return out;
}

// Eight bytes behind `start` that bring the state to kFixedState, or empty when the free word
// drawn gives a last word with a byte that is not allowed.
std::string CraftedTail(std::mt19937_64 &random, uint32_t keyState, const std::string &start,
                        const std::string &alphabet) {
    std::string free = RandomText(random, 4, alphabet);
    uint32_t state = Step(StateAfter(keyState, start), Folded(free.data()));
    uint32_t word = (kFixedState * Inverse(kMultiplier)) ^ Rotate(state);
    for (int i = 0; i < 4; ++i) {
        if (!Allowed((word >> (8 * i)) & 0xFFu)) {
            return "";
        }
    }
    return free + std::string(reinterpret_cast<const char *>(&word), 4);
}

} // namespace

void WriteCraftedKeys(BenchWriter &out, const KeyShape &shape, uint64_t bytes) {
    std::mt19937_64 random(0x5EC7 + static_cast<uint64_t>(shape.start) * 7 + shape.crafted);
    const uint32_t keyState = (ServiceSeed() ^ kOffset) * kMultiplier;
    const std::string alphabet = FreeBytes();
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string shared256 = RandomText(random, 256, letters);
    const std::string shared1024 = RandomText(random, 1024, letters);
    const std::string value = "=1\r\n";
    std::vector<std::string> names;
    std::unordered_set<std::string> seen; // a repeated name would be merged, not stored
    uint64_t total = 0;
    while (total < bytes) {
        std::string start;
        switch (shape.start) {
        case KeyStart::kNone:
            break;
        case KeyStart::kShared:
            start = shared256;
            break;
        case KeyStart::kSharedInCase:
            start = InOwnCase(random, shared1024);
            break;
        case KeyStart::kRandom256:
            start = RandomText(random, 256, alphabet);
            break;
        case KeyStart::kRandom1024:
            start = RandomText(random, 1024, alphabet);
            break;
        }
        std::string tail = shape.crafted ? CraftedTail(random, keyState, start, alphabet)
                                         : RandomText(random, 8, alphabet);
        if (tail.empty() || !seen.insert(start + tail).second) {
            continue;
        }
        names.push_back(start + tail);
        total += names.back().size() + value.size();
    }
    if (shape.ascending) {
        std::sort(names.begin(), names.end());
    }
    out.Put("[Service]\r\n");
    for (const std::string &name : names) {
        out.Entry(name + value);
    }
    out.Put("Tags = ZentrixDebug\r\n");
}
