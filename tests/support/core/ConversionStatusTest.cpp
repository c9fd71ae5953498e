#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/core/TaskString.h"
#include "support/core/TaskWString.h"
#include "support/core/TextStatus.h"
#include "support/core/osdep/AnsiToWide.h"
#include "support/core/osdep/WideToAnsi.h"
#include "tests/support/TaskMemorySpy.h"

using qz::wyr::AnsiToWideStatus;
using qz::wyr::TaskString;
using qz::wyr::TaskWString;
using qz::wyr::TextStatus;
using qz::wyr::TryAnsiToWide;
using qz::wyr::TryWideToAnsi;
using qz::wyr::WideToAnsiStatus;

namespace {

struct Outcome {
    TextStatus status;
    uint32_t length;
    uint32_t capacity;
    DWORD lastError;
};

// A cp932 conversion of `text` that becomes `changed` (as many units) while the block between
// the sizing and the conversion pass is allocated.
template <class Target, class Unit, class Convert>
Outcome ConvertChanging(Convert convert, std::basic_string<Unit> text,
                        const std::basic_string<Unit> &changed) {
    TaskMemorySpy spy;
    EXPECT_TRUE(spy.Registered());
    EXPECT_EQ(text.size(), changed.size());
    spy.AtNextAllocation(
        [&text, &changed] { std::copy(changed.begin(), changed.end(), text.begin()); });
    Target out;
    ::SetLastError(0);
    const TextStatus status =
        convert(text.data(), static_cast<uint32_t>(text.size()), "cp932", out);
    const DWORD lastError = ::GetLastError();
    EXPECT_EQ(Unit(), out.c_str()[out.length()]);
    return {status, out.length(), out.capacity(), lastError};
}

} // namespace

// Two units each: "ab" converts to two of the other width, two kana (U+3042 U+3044, in cp932
// 82 A0 82 A2) to four bytes or two units, and one kana's two bytes to one unit.
TEST(ConversionStatusTest, TextChangedBetweenThePassesIsConvertedAsFoundOrRefused) {
    struct Case {
        const char *name;
        std::function<Outcome()> run;
        Outcome expected;
    };
    const Case cases[] = {
        // The sizing pass's count stays the capacity; the text ends where the pass ended.
        {"narrow shrinks",
         [] { return ConvertChanging<TaskWString, char>(AnsiToWideStatus, "ab", "\x82\xA0"); },
         {TextStatus::kOk, 1, 2, 0}},
        {"wide shrinks",
         [] {
             return ConvertChanging<TaskString, wchar_t>(WideToAnsiStatus, L"\x3042\x3044", L"ab");
         },
         {TextStatus::kOk, 2, 4, 0}},
        // Text that no longer fits fails the conversion pass, with the system's reason.
        {"narrow grows",
         [] { return ConvertChanging<TaskWString, char>(AnsiToWideStatus, "\x82\xA0", "ab"); },
         {TextStatus::kConversionFailed, 0, 0, ERROR_INSUFFICIENT_BUFFER}},
        {"wide grows",
         [] {
             return ConvertChanging<TaskString, wchar_t>(WideToAnsiStatus, L"ab", L"\x3042\x3044");
         },
         {TextStatus::kConversionFailed, 0, 0, ERROR_INSUFFICIENT_BUFFER}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = c.run();
        EXPECT_EQ(c.expected.status, outcome.status);
        EXPECT_EQ(c.expected.length, outcome.length);
        EXPECT_EQ(c.expected.capacity, outcome.capacity);
        EXPECT_EQ(c.expected.lastError, outcome.lastError);
    }
}

TEST(ConversionStatusTest, TryFormsLeaveTheOutputReleasedOnFailure) {
    TaskMemorySpy spy;
    ASSERT_TRUE(spy.Registered());
    {
        TaskWString wide;
        TaskString narrow;
        ASSERT_TRUE(TaskWString::TryCopy(L"old", wide));
        ASSERT_TRUE(TaskString::TryCopy("old", narrow));
        EXPECT_FALSE(TryAnsiToWide("abc", 3, "utf-8", wide));
        EXPECT_EQ(TaskWString().c_str(), wide.c_str());
        EXPECT_FALSE(TryWideToAnsi(nullptr, 3, "", narrow));
        EXPECT_EQ(TaskString().c_str(), narrow.c_str());

        spy.Arm(Fault::kTransient, 1);
        EXPECT_FALSE(TryAnsiToWide("abc", 3, "", wide));
        spy.Arm(Fault::kTransient, 1);
        EXPECT_FALSE(TryWideToAnsi(L"abc", 3, "", narrow));
        spy.Arm(Fault::kTransient, 1);
        EXPECT_FALSE(TryWideToAnsi(L"", 0, "", narrow));
        EXPECT_EQ(TaskString().c_str(), narrow.c_str());

        EXPECT_TRUE(TryAnsiToWide("abc", 3, "US-ASCII", wide));
        EXPECT_STREQ(L"abc", wide.c_str());
        EXPECT_TRUE(TryWideToAnsi(wide.c_str(), wide.length(), "", narrow));
        EXPECT_STREQ("abc", narrow.c_str());
    }
    EXPECT_EQ(0, spy.Outstanding());
}
