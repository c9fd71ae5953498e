#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

// Calls an export of qzamqpws.dll with its allocation imports redirected (AllocationFaults.h):
// once with memory to spare, then under every trial of SweepFaults (the nth allocation failing
// alone, then every one from the nth on, n = 1, 2, ... until a run asks for fewer). The DLL is
// loaded afresh for each run, so that its runtime starts each time as a new host process would
// find it. Every run must leave no block and no stream behind and return
// expected(events of the run). `required` as for RedirectAllocations. Returns the number of
// allocations of the run with memory to spare.
long CallUnderEveryFault(const char *required, const std::function<int32_t(HMODULE)> &call,
                         const std::function<int32_t(const std::string &events)> &expected);

// True when the events of a run hold a failed allocation.
bool AnyAllocationFailed(const std::string &events);
