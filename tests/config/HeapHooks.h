#pragma once

#include <cstdint>

// The reader of this test program takes its heap through these hooks. While a limit is set,
// that many allocations succeed and every later one fails.
void LimitHeapAllocations(int64_t allowed);
void UnlimitHeapAllocations();

// Which allocations fail from now on, counting the allocations (not frees) from 1.
enum class HeapFault {
    kFromNth, // the nth and every later one, as when memory stays exhausted
    kNthOnly, // the nth alone
};
void FailHeapAllocations(HeapFault fault, int64_t nth);

// Allocations asked for since the last FailHeapAllocations, failed ones included.
int64_t HeapAllocationsAsked();
// Blocks handed out through the hooks and not yet freed, since the program started.
int64_t HeapBlocksOutstanding();
