#include <gtest/gtest.h>

#include "support/core/CheckedSize.h"

using qz::wyr::CheckedSize;

TEST(CheckedSizeTest, TryFormsReportOverflowAndKeepTheValue) {
    CheckedSize value(4294967295u);
    EXPECT_FALSE(value.TryAdd(1));
    EXPECT_FALSE(value.TryDouble());
    EXPECT_TRUE(value.TryAdd(0));
    EXPECT_EQ(4294967295u, value.Value());
}
