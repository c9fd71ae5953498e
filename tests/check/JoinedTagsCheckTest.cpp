// The debug-copy check through the DLL on files in which a joined "Tags" meets another Tags:
// the answer follows the later line and does not change with unrelated keys of the section.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "qzamqpws.h"
#include "tests/check/TempFolder.h"
#include "tests/config/JoinedTagsFiles.h"
#include "tests/dll/FindExport.h"

namespace {

class JoinedTagsCheck : public ::testing::TestWithParam<JoinedTagsCase> {
protected:
    static void SetUpTestSuite() {
        dll_ = LoadLibraryA("qzamqpws.dll");
        ASSERT_NE(dll_, nullptr) << "LoadLibraryA failed with error " << GetLastError();
        check_ = FindExport<QzIsDuplicatedWSForDebugFn>(dll_, "IsDuplicatedWSForDebug_QZ_AMQPWS_");
        ASSERT_NE(check_, nullptr);
    }
    static void TearDownTestSuite() {
        FreeLibrary(dll_);
        dll_ = nullptr;
        check_ = nullptr;
    }

    TempFolder folder_;

    static HMODULE dll_;
    static QzIsDuplicatedWSForDebugFn check_;
};

HMODULE JoinedTagsCheck::dll_ = nullptr;
QzIsDuplicatedWSForDebugFn JoinedTagsCheck::check_ = nullptr;

TEST_P(JoinedTagsCheck, FollowsTheLaterLine) {
    std::string path = folder_.Write("service.ini", GetParam().text);
    EXPECT_EQ(check_(path.c_str()), GetParam().tags == "ZentrixDebug" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Files, JoinedTagsCheck, ::testing::ValuesIn(JoinedTagsCases()),
                         [](const ::testing::TestParamInfo<JoinedTagsCase> &info) {
                             return info.param.name;
                         });

} // namespace
