/*
 * Checks how WinError turns the thread's last error into a code, a status and a message, and how
 * SystemMessageLength finds where the message is cut. ErrorFor sets the code and constructs the
 * error at once, because another API call in between could change the last error.
 */
#include <windows.h>

#include <cstring>

#include <gtest/gtest.h>

#include "support/throwing/osdep/SystemMessageLength.h"
#include "support/throwing/osdep/WinError.h"

using qz::wyr::osdep::SystemMessageLength;
using qz::wyr::osdep::WinError;

namespace {
WinError ErrorFor(DWORD code) {
    ::SetLastError(code);
    return WinError();
}
} // namespace

TEST(WinErrorTest, TakesTheLastErrorAndMapsItToAStatus) {
    struct Case {
        DWORD code;
        int32_t status;
    };
    // Several codes can share a status, such as 2, 3 and 15 with 7. The codes 88, 1 and 0x2000ABCD
    // all give 42, which is also the status of a default OSException.
    const Case cases[] = {{0, 0},  {2, 7},    {3, 7},   {15, 7},  {4, 11},         {5, -2147024891},
                          {6, 1},  {87, 1},   {8, 2},   {14, 2},  {11, 23},        {16, 8},
                          {19, 8}, {32, 8},   {33, 8},  {20, 37}, {23, -508},      {38, 4},
                          {39, 9}, {80, -98}, {88, 42}, {1, 42},  {0x2000ABCD, 42}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const WinError error = ErrorFor(c.code);
        EXPECT_EQ(c.code, error.GetOSErrorCode());
        EXPECT_EQ(c.status, error.GetStatusCode());
    }
}

TEST(WinErrorTest, StoresTheSystemTextWithoutItsEnding) {
    // Through a local: the header spells the constant with a lower-case suffix.
    const DWORD fileNotFound = ERROR_FILE_NOT_FOUND;
    EXPECT_STREQ("File not found", ErrorFor(fileNotFound).what());
    for (DWORD code : {0u, 5u, 87u, 88u}) {
        const WinError error = ErrorFor(code);
        const size_t length = std::strlen(error.what());
        // Stops before length - 1 is used as an index, which would wrap for an empty message.
        ASSERT_GT(length, 0u) << code;
        EXPECT_EQ(nullptr, std::strpbrk(error.what(), "\r\n")) << code;
        EXPECT_NE('.', error.what()[length - 1]) << code;
    }
}

TEST(WinErrorTest, IdWithoutSystemTextKeepsUnknownError) {
    EXPECT_STREQ("Unknown error", ErrorFor(0x2000ABCD).what());
}

TEST(WinErrorTest, CutsBeforeTheCharPrecedingTheFirstCarriageReturn) {
    struct Case {
        const char *text;
        uint32_t kept;
    };
    // In "File not found.\r\n" the carriage return is at index 15, so 14 characters stay and the
    // full stop goes too. Without a carriage return the whole length stays, and one at index 0
    // gives 0 instead of wrapping below it.
    const Case cases[] = {
        {"File not found.\r\n", 14}, {"No ending", 9}, {"\r\nAfter", 0}, {"x\r", 0},
        {"Two\r\nlines\r\n", 2},     {"", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.kept, SystemMessageLength(c.text, static_cast<uint32_t>(std::strlen(c.text))));
    }
}
