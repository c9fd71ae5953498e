#pragma once

#include <windows.h>

#include <string>

// Counting stand-ins for a loaded module's allocation imports: msvcrt's malloc, calloc,
// realloc, _strdup and free, ole32's CoTaskMemAlloc, CoTaskMemRealloc and CoTaskMemFree, and
// msvcrt's fopen and fclose (counted only). Allocations are numbered from 1 across both heaps
// since the last ArmAllocationFaults; the chosen ones fail.
enum class AllocationFault {
    kNone,
    kFromNth, // the nth and every later one, as when memory stays exhausted
    kNthOnly, // the nth alone
};

// What the module did since the faults were armed.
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

void ArmAllocationFaults(AllocationFault fault, long nth);
// The tally since the last ArmAllocationFaults; nothing fails afterwards.
AllocationTally DisarmAllocationFaults();
