/*
 * Supplies the start-up export and its expected result to the fault sweep, asking only for the
 * heap and task allocator imports, so the module need not import the file functions.
 */
#include "tests/dll/StartUpUnderFaults.h"

#include <gtest/gtest.h>

#include "qzamqpws.h"
#include "tests/dll/FaultedDll.h"
#include "tests/dll/FindExport.h"

long ExpectStartUpUnderEveryFault(int32_t resultWithMemory) {
    const auto call = [](HMODULE dll) -> int32_t {
        auto start =
            FindExport<QzStartAmqpWebServiceHostFn>(dll, "StartAmqpWebServiceHost_QZ_AMQPWS_");
        if (start == nullptr) {
            ADD_FAILURE() << "the export is missing";
            // Differs from the -1 expected after a failed allocation, so a missing export cannot
            // pass for one.
            return 1;
        }
        return start();
    };
    const auto expected = [resultWithMemory](const std::string &events) {
        return AnyAllocationFailed(events) ? -1 : resultWithMemory;
    };
    const long allocations = CallUnderEveryFault("ht", call, expected);
    EXPECT_GT(allocations, 0);
    return allocations;
}
