#include <windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "support/throwing/InvalidLocale.h"
#include "support/throwing/OutOfRange.h"
#include "support/throwing/WithLocation.h"
#include "support/throwing/osdep/WinError.h"

using qz::wyr::exception::Exception;
using qz::wyr::exception::InvalidLocale;
using qz::wyr::exception::OutOfRange;
using qz::wyr::exception::WithLocation;
using qz::wyr::osdep::OSException;
using qz::wyr::osdep::WinError;

TEST(ExceptionTest, EachClassHasItsMessageAndStatusAndNoLocation) {
    struct Case {
        std::shared_ptr<Exception> error;
        const char *what;
        int32_t status;
    };
    const Case cases[] = {
        {std::make_shared<Exception>(), "unspecified exception", -1},
        {std::make_shared<OutOfRange>(), "Out of range", -1967362041},
        {std::make_shared<InvalidLocale>(), "Invalid locale", -1967362012},
        {std::make_shared<OSException>(), "Unknown error", 42},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(c.what, c.error->what());
        EXPECT_EQ(c.status, c.error->GetStatusCode());
        EXPECT_EQ(nullptr, c.error->GetFile());
        EXPECT_EQ(0, c.error->GetLine());
    }
    EXPECT_EQ(0u, OSException().GetOSErrorCode());
}

TEST(ExceptionTest, WithLocationStampsACopyOfTheSameClass) {
    ::SetLastError(ERROR_ACCESS_DENIED);
    try {
        throw WithLocation(WinError(), "osdep/Somewhere", 77);
    } catch (const Exception &error) {
        // typeid on a reference gives the dynamic type, so this fails if the throw slices the
        // WinError down to a base class.
        EXPECT_EQ(typeid(WinError), typeid(error));
        EXPECT_STREQ("osdep/Somewhere", error.GetFile());
        EXPECT_EQ(77, error.GetLine());
        EXPECT_EQ(-2147024891, error.GetStatusCode());
        EXPECT_EQ(5u, dynamic_cast<const WinError &>(error).GetOSErrorCode());
    }
}

TEST(ExceptionTest, CopiedWinErrorOwnsItsMessage) {
    ::SetLastError(ERROR_FILE_NOT_FOUND);
    // The original lives on the heap so that it can be destroyed before the copy is read; text
    // keeps the expected message in separate storage meanwhile.
    auto original = std::make_unique<WinError>();
    const std::string text = original->what();
    const WinError copy(*original);
    EXPECT_NE(original->what(), copy.what());
    original.reset();
    EXPECT_EQ(text, copy.what());
    EXPECT_EQ(2u, copy.GetOSErrorCode());
}
