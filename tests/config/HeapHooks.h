#pragma once

#include <cstdint>

// The reader of this test program takes its heap through these hooks. While a limit is set,
// that many allocations succeed and every later one fails.
void LimitHeapAllocations(int64_t allowed);
void UnlimitHeapAllocations();
