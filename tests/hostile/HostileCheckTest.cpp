// Every hostile file through IsDuplicatedWSForDebug_QZ_AMQPWS_ in the loaded DLL: none holds
// the debug tag, so each gives 1 (loaded without "Service"/"Tags", or not loadable), and none
// may crash, leak into the host or hang it.
#include <windows.h>

#include "tests/config/common/HostileFiles.h"
#include "tests/dll/CheckExport.h"

#include <chrono>

namespace {

class HostileCheck : public ConfigFileTest, public ::testing::WithParamInterface<HostileFile> {
protected:
    static void SetUpTestSuite() { check_.Load(); }
    static void TearDownTestSuite() { check_.Free(); }

    static inline CheckExport check_;
};

TEST_P(HostileCheck, GivesItsAnswer) {
    const HostileFile &file = GetParam();
    std::string bytes = file.bytes ? file.bytes() : std::string();
    std::string path = HostilePath(file, folder_, bytes);
    ASSERT_FALSE(path.empty()) << "cannot make " << file.name;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(check_(path.c_str()), file.debugCopy) << file.name;
    auto elapsed = std::chrono::steady_clock::now() - start;
    // Measured, not judged.
    printf("[ hostile  ] %s through the DLL: %zu bytes, %lld ms\n", file.name, bytes.size(),
           static_cast<long long>(
               std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
}

INSTANTIATE_TEST_SUITE_P(Table, HostileCheck, ::testing::ValuesIn(HostileFiles()), HostileFileName);

} // namespace
