#include <windows.h>

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "support/throwing/InvalidLocale.h"
#include "support/throwing/String.h"
#include "support/throwing/WString.h"
#include "support/throwing/osdep/AnsiToWide.h"
#include "support/throwing/osdep/WideToAnsi.h"
#include "support/throwing/osdep/WinError.h"
#include "support/throwing/osdep/_GetCodePageID.h"
#include "tests/support/TaskMemorySpy.h"

using qz::wyr::AnsiToWide;
using qz::wyr::String;
using qz::wyr::WideToAnsi;
using qz::wyr::WString;
using qz::wyr::exception::Exception;
using qz::wyr::exception::InvalidLocale;
using qz::wyr::osdep::_GetCodePageID;
using qz::wyr::osdep::WinError;

namespace {
// The file and line are the values stored in the exception, not places in this test. An exception
// of another type isn't caught here and ends the test as a failure.
template <class Error, class Operation>
void ExpectRaised(const char *file, int32_t line, Operation operation) {
    try {
        operation();
        ADD_FAILURE() << "no exception";
    } catch (const Error &error) {
        EXPECT_STREQ(file, error.GetFile());
        EXPECT_EQ(line, error.GetLine());
    }
}

// A cp932 conversion of `text` that becomes `changed` (as many units) while the block between
// the sizing and the conversion pass is allocated.
template <class Unit, class Convert>
void ConvertChanging(TaskMemorySpy &spy, Convert convert, std::basic_string<Unit> text,
                     const std::basic_string<Unit> &changed) {
    // The action refers to this call's own strings, so the conversion has to allocate before it
    // returns. Equal lengths let the copy overwrite the text in place, and the pointer given to
    // the conversion stays valid.
    spy.AtNextAllocation(
        [&text, &changed] { std::copy(changed.begin(), changed.end(), text.begin()); });
    convert(text.data(), static_cast<uint32_t>(text.size()), "cp932");
}
} // namespace

TEST(ConversionTest, CodePageIdsOfTheKnownNames) {
    // Code page 0 is CP_ACP, the system's default ANSI code page.
    EXPECT_EQ(0u, _GetCodePageID(""));
    EXPECT_EQ(20127u, _GetCodePageID("US-ASCII"));
    EXPECT_EQ(932u, _GetCodePageID("cp932"));
    // Names have to match exactly: another case, a blank or null is refused like an unknown name.
    for (const char *name :
         {"us-ascii", "CP932", "utf-8", " ", static_cast<const char *>(nullptr)}) {
        ExpectRaised<InvalidLocale>("osdep/_GetCodePageID", 58, [name] { _GetCodePageID(name); });
    }
}

TEST(ConversionTest, RoundTripsInEveryKnownEncoding) {
    const String ascii = WideToAnsi(L"QZZentrixAMQPHost", 17, "US-ASCII");
    EXPECT_STREQ("QZZentrixAMQPHost", ascii.c_str());
    const wchar_t japanese[] = L"\x3042\x3044";
    const String sjis = WideToAnsi(japanese, 2, "cp932");
    EXPECT_STREQ("\x82\xA0\x82\xA2", sjis.c_str());
    // Each kana takes two bytes in cp932, so two units become four bytes, and the way back needs a
    // capacity of two again.
    EXPECT_EQ(4u, sjis.capacity());
    const WString back = AnsiToWide(sjis.c_str(), sjis.length(), "cp932");
    EXPECT_STREQ(japanese, back.c_str());
    EXPECT_EQ(2u, back.capacity());
    EXPECT_STREQ(L"Tags", WString("Tags").c_str());
    EXPECT_STREQ("Tags", String(WString(L"Tags")).c_str());
}

TEST(ConversionTest, ExplicitLengthKeepsEmbeddedZerosAndStopsAtN) {
    // Four bytes cover 'a', 'b', the zero and 'c'. The 'd' is left out, and index 4 holds the
    // terminator.
    const WString wide = AnsiToWide("ab\0cd", 4, "");
    ASSERT_EQ(4u, wide.length());
    EXPECT_EQ(L'c', wide.c_str()[3]);
    EXPECT_EQ(L'\0', wide.c_str()[4]);
}

TEST(ConversionTest, EmptyTextNeverLooksAtTheEncoding) {
    for (const char *name : {"", "no such encoding", static_cast<const char *>(nullptr)}) {
        const WString wide = AnsiToWide(nullptr, 0, name);
        const String narrow = WideToAnsi(nullptr, 0, name);
        // An empty result differs by its pointer from a default-constructed string, although
        // length and capacity are zero in both conversions.
        EXPECT_NE(WString().c_str(), wide.c_str());
        EXPECT_NE(String().c_str(), narrow.c_str());
        EXPECT_EQ(0u, wide.length() + wide.capacity() + narrow.length() + narrow.capacity());
    }
}

TEST(ConversionTest, UnknownEncodingRaisesInvalidLocale) {
    // With text to convert, the encoding is looked up, and the exception carries the same place as
    // a direct call of _GetCodePageID.
    ExpectRaised<InvalidLocale>("osdep/_GetCodePageID", 58, [] { AnsiToWide("abc", 3, "utf-8"); });
    ExpectRaised<InvalidLocale>("osdep/_GetCodePageID", 58, [] { WideToAnsi(L"abc", 3, "utf-8"); });
}

TEST(ConversionTest, FailedSizingPassRaisesWinErrorWithTheLastError) {
    struct Case {
        const char *name;
        void (*convert)();
        const char *file;
        int32_t line;
    };
    // Lengths from 0x80000000 up are negative as a 32-bit int. 0xFFFFFFFF would be -1, which the
    // Windows conversion functions read as "up to the terminator", so it has to fail and not
    // convert "abc".
    const Case cases[] = {
        {"narrow null", [] { AnsiToWide(nullptr, 3, ""); }, "osdep/AnsiToWide", 136},
        {"wide null", [] { WideToAnsi(nullptr, 3, ""); }, "osdep/WideToAnsi", 141},
        {"narrow too long", [] { AnsiToWide("abc", 0xFFFFFFFFu, ""); }, "osdep/AnsiToWide", 136},
        {"wide too long", [] { WideToAnsi(L"abc", 0x80000000u, ""); }, "osdep/WideToAnsi", 141},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.convert();
            ADD_FAILURE() << "no exception";
        } catch (const WinError &error) {
            EXPECT_STREQ(c.file, error.GetFile());
            EXPECT_EQ(c.line, error.GetLine());
            // 87 is ERROR_INVALID_PARAMETER. The status code tells the passes apart: 1 for sizing
            // here, 42 for the conversion pass in the next test.
            EXPECT_EQ(87u, error.GetOSErrorCode());
            EXPECT_EQ(1, error.GetStatusCode());
        }
    }
}

// Two units each: "ab" converts to two of the other width, two kana (U+3042 U+3044) to four
// bytes, one kana's two bytes (82 A0) to one unit.
TEST(ConversionTest, FailedConversionPassRaisesWinErrorAndFreesItsBlock) {
    struct Case {
        const char *name;
        void (*convert)(TaskMemorySpy &);
        const char *file;
        int32_t line;
    };
    // In the first case sizing sees one kana and asks for one unit; the text is then "ab", which
    // needs two. In the second, two bytes are sized for "ab" and the kana need four.
    const Case cases[] = {
        {"narrow grows",
         [](TaskMemorySpy &spy) { ConvertChanging<char>(spy, AnsiToWide, "\x82\xA0", "ab"); },
         "osdep/AnsiToWide", 167},
        {"wide grows",
         [](TaskMemorySpy &spy) {
             ConvertChanging<wchar_t>(spy, WideToAnsi, L"ab", L"\x3042\x3044");
         },
         "osdep/WideToAnsi", 168},
    };
    // ERROR_INSUFFICIENT_BUFFER; the header spells it with a lower-case suffix.
    constexpr uint32_t kInsufficientBuffer = 122;
    // Declared outside the loop, so that the final count covers the blocks of both cases.
    TaskMemorySpy spy;
    ASSERT_TRUE(spy.Registered());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.convert(spy);
            ADD_FAILURE() << "no exception";
        } catch (const WinError &error) {
            EXPECT_STREQ(c.file, error.GetFile());
            EXPECT_EQ(c.line, error.GetLine());
            EXPECT_EQ(kInsufficientBuffer, error.GetOSErrorCode());
            EXPECT_EQ(42, error.GetStatusCode());
        }
    }
    EXPECT_EQ(0, spy.Outstanding());
}

TEST(ConversionTest, ThrowingFormsRaiseBadAllocationAndLeakNothing) {
    TaskMemorySpy spy;
    ASSERT_TRUE(spy.Registered());
    // Each expression allocates for the inner string and then for the outer one. Index 0 fails the
    // first request; index 1 fails the second, when the inner string already holds a block that
    // must be released.
    for (long index : {0, 1}) {
        SCOPED_TRACE(index);
        // Arm counts from 1 and starts at the current request, so the faults need no disarming in
        // between.
        spy.Arm(Fault::kTransient, index + 1);
        EXPECT_THROW(String(WString(L"abc")), std::bad_alloc);
        spy.Arm(Fault::kTransient, index + 1);
        EXPECT_THROW(String(WString("abc")), std::bad_alloc);
    }
    EXPECT_EQ(0, spy.Outstanding());
}
