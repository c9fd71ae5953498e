#include "tests/common/CollidingNames.h"

#include "tests/common/ReleaseNameHash.h"

#include <cstring>

namespace {

using namespace release_hash;

constexpr char kPrefix[] = "SEC_";            // as case folding leaves it
constexpr uint32_t kFixedState = 0x51C0FFEEu; // any value: the state every name ends in
// 32 characters that case folding leaves alone and that are never whitespace.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

std::string FreeBytes(uint64_t bits) {
    std::string bytes(8, ' ');
    for (char &c : bytes) {
        c = kAlphabet[bits & 31u];
        bits >>= 5;
    }
    return bytes;
}

// The last four bytes that take the state after the free ones to kFixedState.
bool LastBytes(const std::string &free, char last[4]) {
    uint32_t state = Step(kOffset * kMultiplier, Word(kPrefix));
    state = Step(state, Word(free.data()));
    state = Step(state, Word(free.data() + 4));
    uint32_t word = (kFixedState * Inverse(kMultiplier)) ^ Rotate(state);
    for (int i = 0; i < 4; ++i) {
        if (!Allowed((word >> (8 * i)) & 0xFFu)) {
            return false;
        }
    }
    memcpy(last, &word, sizeof word);
    return true;
}

} // namespace

bool CollidingNames::Build() {
    free_.clear();
    free_.reserve(kCount);
    char last[4];
    // Free bytes counting up through 40 bits; about one in seven gives allowed last bytes.
    for (uint64_t bits = 0; free_.size() < kCount && bits < (uint64_t{1} << 40); ++bits) {
        if (LastBytes(FreeBytes(bits), last)) {
            free_.push_back(bits);
        }
    }
    return free_.size() == kCount;
}

std::string CollidingNames::Name(uint32_t index) const {
    // An odd multiplier permutes the numbers below 2^20, and scatters the names' order.
    uint32_t pick = (index * 0x9E3779B1u) & (kCount - 1);
    std::string free = FreeBytes(free_[pick]);
    char last[4];
    LastBytes(free, last);
    return kPrefix + free + std::string(last, 4);
}
