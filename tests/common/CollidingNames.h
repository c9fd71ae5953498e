#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Section names that all share one value of the shipped DLL's load-time name hash, so that its
// index sees them as one long chain: the worst case that index admits, where it runs.
//
// The 32-bit build hashes a name four bytes at a time, each step (rotate(h) ^ word) * odd, then
// mixes in the length and finishes bijectively. Every name here is "SEC_", eight free bytes and
// four bytes chosen so that the state after them is one fixed value: equal lengths then give
// equal hashes. The hash is written out again here; the win32 tests check against the reader's
// own that the names do collide, so a new hash fails there instead of making these files mild.
// A 64-bit build hashes eight bytes at a time and sees ordinary names.
class CollidingNames {
public:
    static constexpr uint32_t kCount = uint32_t{1} << 20;

    // Finds kCount names; false if it cannot (it does not happen for this hash).
    bool Build();

    // Name number `index` (below kCount); consecutive numbers are far apart in name order.
    std::string Name(uint32_t index) const;

private:
    std::vector<uint64_t> free_; // the eight free bytes of each name
};
