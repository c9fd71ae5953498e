#pragma once

#include <cstdint>

#include "tests/common/FaultInjector.h"

// The reader of this test program takes its heap through these hooks; this injector makes
// their allocations (calloc, malloc, realloc; not free) fail on demand.
class HeapFaults : public FaultInjector {
public:
    void Arm(Fault fault, long nth) override;
    void Disarm() override;
    long Asked() const override;
};

// Blocks handed out through the hooks and not yet freed, since the program started.
int64_t HeapBlocksOutstanding();
