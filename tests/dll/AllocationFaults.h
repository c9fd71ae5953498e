#pragma once

#include <windows.h>

#include <string>

#include "tests/common/FaultInjector.h"

// Counting stand-ins for a loaded module's allocation imports: msvcrt's malloc, calloc,
// realloc, _strdup and free, ole32's CoTaskMemAlloc, CoTaskMemRealloc and CoTaskMemFree, and
// msvcrt's fopen and fclose (counted only). Allocations are numbered across both heaps.

// What the module did since the faults were last armed.
struct AllocationTally {
    long asked = 0;           // allocations asked for, failed ones included
    long heapOutstanding = 0; // heap blocks handed out and not yet freed
    long taskOutstanding = 0; // task-allocator blocks handed out and not yet freed
    long filesOpen = 0;       // streams opened and not yet closed
    // One letter a call, in order: h/H a heap allocation that succeeded/failed, t/T the same
    // for the task allocator, o a stream opened, c one closed.
    std::string events;
};

// Redirects the module's imports to the stand-ins; false when one of them is missing. Which
// functions the module must import: `required` letters h (heap), t (task allocator), f (files).
bool RedirectAllocations(HMODULE module, const char *required);

// Makes the stand-ins fail; Arm also starts a new tally.
class ImportFaults : public FaultInjector {
public:
    void Arm(Fault fault, long nth) override;
    void Disarm() override;
    long Asked() const override;
    // What the module did since the last Arm.
    AllocationTally Tally() const;
};
