#include "tests/dll/CheckUnderFaults.h"

#include <gtest/gtest.h>

#include "qzamqpws.h"
#include "tests/dll/FaultedDll.h"
#include "tests/dll/FindExport.h"

int32_t ExpectedCheckResult(const std::string &events, int32_t decoded, int32_t undecoded) {
    const size_t opened = events.find('o');
    const size_t closed = events.find('c');
    if (opened == std::string::npos || closed == std::string::npos) {
        return AnyAllocationFailed(events) ? 0 : -2; // -2: the file was never read
    }
    if (AnyAllocationFailed(events.substr(0, opened))) {
        return 0;
    }
    // Every allocation of the load is one it cannot do without: any failure there fails it.
    if (AnyAllocationFailed(events.substr(opened, closed - opened))) {
        return 1;
    }
    const std::string later = events.substr(closed);
    if (later.find('T') != std::string::npos) {
        return 1;
    }
    return later.find('H') != std::string::npos ? undecoded : decoded;
}

long ExpectCheckUnderEveryFault(const std::string &path, int32_t decoded, int32_t undecoded) {
    const auto call = [&path](HMODULE dll) -> int32_t {
        auto check =
            FindExport<QzIsDuplicatedWSForDebugFn>(dll, "IsDuplicatedWSForDebug_QZ_AMQPWS_");
        if (check == nullptr) {
            ADD_FAILURE() << "the export is missing";
            return -3;
        }
        return check(path.c_str());
    };
    const auto expected = [decoded, undecoded](const std::string &events) {
        return ExpectedCheckResult(events, decoded, undecoded);
    };
    return CallUnderEveryFault("htf", call, expected);
}
