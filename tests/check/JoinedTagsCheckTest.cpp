// The debug-copy check through the DLL on files in which a joined "Tags" meets another Tags:
// the answer follows the later line and does not change with unrelated keys of the section.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "qzamqpws.h"
#include "tests/check/TempFolder.h"
#include "tests/config/common/JoinedTagsFiles.h"
#include "tests/dll/FindExport.h"

namespace {

// The export as the runtime takes it, from the DLL loaded once for the whole program.
QzIsDuplicatedWSForDebugFn CheckExport() {
    static const HMODULE dll = LoadLibraryA("qzamqpws.dll");
    return dll ? FindExport<QzIsDuplicatedWSForDebugFn>(dll, "IsDuplicatedWSForDebug_QZ_AMQPWS_")
               : nullptr;
}

class JoinedTagsCheck : public ::testing::TestWithParam<JoinedTagsCase> {
protected:
    TempFolder folder_;
};

TEST_P(JoinedTagsCheck, FollowsTheLaterLine) {
    QzIsDuplicatedWSForDebugFn check = CheckExport();
    ASSERT_NE(check, nullptr) << "qzamqpws.dll or its check export is missing";
    std::string path = folder_.Write("service.ini", GetParam().text);
    EXPECT_EQ(check(path.c_str()), GetParam().tags == "ZentrixDebug" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Files, JoinedTagsCheck, ::testing::ValuesIn(JoinedTagsCases()),
                         [](const ::testing::TestParamInfo<JoinedTagsCase> &info) {
                             return info.param.name;
                         });

} // namespace
