#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Section names that all share one value of the reader's load-time name hash, so that its index
// sees them as one long chain: the worst case that index admits.
//
// The hash is written out again here as it stood when these files were made (FNV-1a over the
// upper-cased bytes from a fixed seed, then a bijective finish, so that equal FNV states give
// equal hashes): the files stay that worst case, to measure against, whatever the reader's hash
// becomes. Each name is "Sec_" and 20 blocks of 5 characters; block k is one of two that lead
// the FNV state to the same state (Joux's multicollisions), so the 2^20 choices all collide.
class CollidingNames {
public:
    static constexpr uint32_t kCount = uint32_t{1} << 20;

    // Finds the block pairs; false if a stage found none (it does not happen for this hash).
    bool Build();

    // Name number `index` (below kCount); consecutive numbers are far apart in name order.
    std::string Name(uint32_t index) const;

    // The FNV state the names lead to, before the finish.
    uint32_t State() const { return state_; }

private:
    std::vector<std::array<std::string, 2>> blocks_;
    uint32_t state_ = 0;
};
