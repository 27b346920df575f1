#include "platform/Resources.h"

#include <gtest/gtest.h>

using platform::LoadResString;

TEST(Resources, EscapesAreDecodedAndUnknownIdsAreEmpty) {
    EXPECT_EQ(LoadResString(9999), QString("Line one\r\nLine two\tend\\"));
    EXPECT_EQ(LoadResString(-12345), QString());
    EXPECT_EQ(LoadResString(9999, platform::Program::TQFtp), QString());
}
