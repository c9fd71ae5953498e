#include "tests/common/CollidingNames.h"

#include "tests/common/HostileShapes.h"

#include <unordered_map>

namespace {

constexpr uint32_t kFnvOffset = 2166136261u;
constexpr uint32_t kFnvPrime = 16777619u;
constexpr int kStages = 20;
constexpr int kBlockLength = 5;
// 32 characters that case folding leaves alone and that are never whitespace.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
constexpr char kPrefix[] = "Sec_";

unsigned char Upper(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

uint32_t Feed(uint32_t state, const std::string &text) {
    for (char c : text) {
        state ^= Upper(static_cast<unsigned char>(c));
        state *= kFnvPrime;
    }
    return state;
}

std::string Block(uint64_t bits) {
    std::string block(kBlockLength, ' ');
    for (char &c : block) {
        c = kAlphabet[bits & 31u];
        bits >>= 5;
    }
    return block;
}

} // namespace

bool CollidingNames::Build() {
    blocks_.clear();
    uint32_t state = Feed((kFnvOffset ^ 0u) * kFnvPrime, kPrefix);
    // Random blocks: blocks that differ in a few bytes only (counting up) rarely meet, as this
    // hash mixes little per byte.
    ShapeRandom random(20);
    std::unordered_map<uint32_t, std::string> seen;
    for (int stage = 0; stage < kStages; ++stage) {
        // About 2^17 blocks before two of them meet (the birthday bound on 2^32 states).
        seen.clear();
        seen.reserve(1u << 19);
        bool found = false;
        for (uint32_t draw = 0; draw < (1u << 24) && !found; ++draw) {
            std::string block = Block(random.Next());
            uint32_t after = Feed(state, block);
            auto inserted = seen.emplace(after, block);
            if (!inserted.second && inserted.first->second != block) {
                blocks_.push_back({inserted.first->second, block});
                state = after;
                found = true;
            }
        }
        if (!found) {
            return false;
        }
    }
    state_ = state;
    return true;
}

std::string CollidingNames::Name(uint32_t index) const {
    // An odd multiplier permutes the numbers below 2^20, and scatters the first block's choice.
    uint32_t bits = (index * 0x9E3779B1u) & (kCount - 1);
    std::string name = kPrefix;
    for (const std::array<std::string, 2> &pair : blocks_) {
        name += pair[bits & 1u];
        bits >>= 1;
    }
    return name;
}
