// The runtime loads the DLL by name and takes each export by its
// undecorated name; a missing import or a decorated name fails here.
#include <windows.h>

#include <gtest/gtest.h>

#include "qzamqpws.h"

namespace {

TEST(DllLoad, LoadsByNameAndResolvesEveryExport) {
    HMODULE dll = LoadLibraryA("qzamqpws.dll");
    ASSERT_NE(dll, nullptr) << "LoadLibraryA failed with error " << GetLastError();
    EXPECT_NE(GetProcAddress(dll, "StartAmqpWebServiceHost_QZ_AMQPWS_"), nullptr);
    EXPECT_NE(GetProcAddress(dll, "IsDuplicatedWSForDebug_QZ_AMQPWS_"), nullptr);
    // A decorated or underscored form must not be what the DLL exports.
    EXPECT_EQ(GetProcAddress(dll, "_StartAmqpWebServiceHost_QZ_AMQPWS_"), nullptr);
    EXPECT_EQ(GetProcAddress(dll, "IsDuplicatedWSForDebug_QZ_AMQPWS_@4"), nullptr);
    EXPECT_TRUE(FreeLibrary(dll));
}

} // namespace
