// A host that loads the DLL, calls it and frees it again, round after round, as the README's
// run-time example does: afterwards the process must hold what it held before.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "qzamqpws.h"
#include "tests/dll/FindExport.h"
#include "tests/dll/ProcessFootprint.h"

namespace {

constexpr int kWarmUpRounds = 20;
constexpr int kRounds = 300;
// After the warm-up rounds (Wine's loader settles) the committed private memory is measured to
// the byte the same: no tolerance. A round that left the C++ runtime's state behind lost about
// 19 KiB, 1 TLS index and 2 handles.

std::string WriteConfigFile() {
    char folder[MAX_PATH];
    char path[MAX_PATH];
    DWORD length = GetTempPathA(sizeof folder, folder);
    if (length == 0 || length >= sizeof folder || GetTempFileNameA(folder, "qzr", 0, path) == 0) {
        return {};
    }
    FILE *file = std::fopen(path, "wb");
    if (file == nullptr) {
        return {};
    }
    const bool written = std::fputs("[Service]\r\nName=Orders\r\nTags=ZentrixDebug\r\n", file) >= 0;
    return std::fclose(file) == 0 && written ? std::string(path) : std::string();
}

enum class Call { kNone, kCheck, kStartUp };

struct RoundCase {
    const char *name;
    Call call;
};

void PrintTo(const RoundCase &round, std::ostream *out) {
    *out << round.name;
}

// One round: load, call, free. Returns false when a step failed.
bool Round(Call call, const std::string &configPath) {
    HMODULE dll = LoadLibraryA("qzamqpws.dll");
    if (dll == nullptr) {
        return false;
    }
    bool ok = true;
    if (call == Call::kCheck) {
        auto check =
            FindExport<QzIsDuplicatedWSForDebugFn>(dll, "IsDuplicatedWSForDebug_QZ_AMQPWS_");
        ok = check != nullptr && check(configPath.c_str()) == 1;
    } else if (call == Call::kStartUp) {
        // No host service is installed in the test prefix: the sequence ends at once with -1.
        auto start =
            FindExport<QzStartAmqpWebServiceHostFn>(dll, "StartAmqpWebServiceHost_QZ_AMQPWS_");
        ok = start != nullptr && start() == -1;
    }
    return FreeLibrary(dll) != 0 && ok;
}

class DllRounds : public ::testing::TestWithParam<RoundCase> {};

TEST_P(DllRounds, LeaveTheProcessAsTheyFoundIt) {
    const std::string configPath = WriteConfigFile();
    ASSERT_FALSE(configPath.empty());
    const Call call = GetParam().call;
    for (int round = 0; round < kWarmUpRounds; ++round) {
        ASSERT_TRUE(Round(call, configPath)) << "warm-up round " << round;
    }
    const ProcessFootprint before = MeasureFootprint();
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_TRUE(Round(call, configPath)) << "round " << round;
    }
    const ProcessFootprint after = MeasureFootprint();
    DeleteFileA(configPath.c_str());

    std::printf("%s: TLS index %lu -> %lu, fresh handle %#lx -> %#lx, private bytes %zu -> %zu\n",
                GetParam().name, before.nextTlsIndex, after.nextTlsIndex,
                static_cast<unsigned long>(before.freshHandle),
                static_cast<unsigned long>(after.freshHandle), before.privateBytes,
                after.privateBytes);
    EXPECT_EQ(after.nextTlsIndex, before.nextTlsIndex);
    EXPECT_EQ(after.freshHandle, before.freshHandle);
    EXPECT_EQ(after.privateBytes, before.privateBytes);
}

INSTANTIATE_TEST_SUITE_P(Each, DllRounds,
                         ::testing::Values(RoundCase{"NoCall", Call::kNone},
                                           RoundCase{"Check", Call::kCheck},
                                           RoundCase{"StartUp", Call::kStartUp}),
                         [](const ::testing::TestParamInfo<RoundCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
