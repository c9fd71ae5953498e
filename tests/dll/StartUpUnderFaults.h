#pragma once

#include <cstdint>

// Calls StartAmqpWebServiceHost_QZ_AMQPWS_ under every allocation fault (FaultedDll.h): it
// must give -1 whenever an allocation failed and `resultWithMemory` otherwise. Returns the
// number of allocations of a call with memory to spare.
long ExpectStartUpUnderEveryFault(int32_t resultWithMemory);
