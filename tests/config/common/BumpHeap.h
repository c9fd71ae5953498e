#pragma once

#include <cstddef>
#include <cstdint>

// The reader of this test program takes its heap from one arena, block after block, as a bump
// allocator hands it out: no header and no gap, so that a block starts right at the end of the
// one before it (sizes rounded up to kBumpAlignment). A freed block is never handed out again.
constexpr size_t kBumpAlignment = 8;

struct BumpHeapCounts {
    int64_t live;          // blocks handed out and not freed
    int64_t reallocations; // of a live block, in place or moved
    int64_t foreignFrees;  // frees and reallocations of an address that is no live block
};

BumpHeapCounts BumpHeapCountsNow();
