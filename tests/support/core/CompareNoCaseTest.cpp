#include <gtest/gtest.h>

#include "support/core/CompareNoCase.h"
#include "support/core/TaskWString.h"

using qz::wyr::CompareNoCase;
using qz::wyr::TaskWString;

TEST(CompareNoCaseTest, FoldsCaseAndOrders) {
    struct Case {
        const wchar_t *a;
        const wchar_t *b;
        int result;
    };
    const Case cases[] = {
        {L"ZentrixDebug", L"zENTRIXdEBUG", 0},
        {L"abc", L"ABD", -1},
        {L"b", L"A", 1},
        {nullptr, L"", 0},
        {L"", nullptr, 0},
        {nullptr, L"a", -1},
        {L"\x00C4rger", L"\x00E4RGER", 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.result, CompareNoCase(c.a, c.b))
            << (c.a ? c.a : L"(null)") << L" / " << (c.b ? c.b : L"(null)");
    }
}

TEST(CompareNoCaseTest, WStringEqualityIgnoresCase) {
    TaskWString tag;
    ASSERT_TRUE(TaskWString::TryCopy(L"ZentrixDebug", tag));
    EXPECT_TRUE(tag == L"ZENTRIXDEBUG");
    EXPECT_FALSE(tag == L"ZentrixDebu");
    EXPECT_TRUE(TaskWString() == nullptr);
    EXPECT_TRUE(TaskWString() == L"");
}
