#pragma once

#include <cstdint>
#include <string>

// What IsDuplicatedWSForDebug_QZ_AMQPWS_ must give for a run of `events` (AllocationFaults.h)
// over a file whose "Service"/"Tags" value gives `decoded` when compared decoded and
// `undecoded` when compared as stored: 0 when the document could not be made (a failure before
// the file was opened); 1 when the load (between opening and closing the file) or the
// conversion (the task allocator) failed; `undecoded` when only the decoding failed. The
// load's index of names alone may fail without consequence.
int32_t ExpectedCheckResult(const std::string &events, int32_t decoded, int32_t undecoded);

// Calls the check export on `path` under every allocation fault (FaultedDll.h). Returns the
// number of allocations of a call with memory to spare.
long ExpectCheckUnderEveryFault(const std::string &path, int32_t decoded, int32_t undecoded);
