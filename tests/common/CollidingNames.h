#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Section names that all shared one value of the unkeyed word-wise hash the reader once had (a
// secret key draws its hash now), so that its index saw them as one long chain: kept as the
// hostile shape that shows a fixed hash's fault, which the keyed hash must spread.
//
// That hash took a name four bytes at a time on the 32-bit build, each step
// (rotate(h) ^ word) * odd, then mixed in the length and finished bijectively. Every name here
// is "SEC_", eight free bytes and four bytes chosen so that the state after them is one fixed
// value: equal lengths then gave equal hashes. The hash is written out here alone; the tests
// check that the reader's keyed hash spreads these names.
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
