/*
 * Checks that the two text fields start empty, are set independently of each other, and keep
 * blanks, line ends and equals signs untrimmed.
 */
#include "shared/toolkit/clsParameter.h"

#include <gtest/gtest.h>

TEST(Parameter, FieldsStartEmptyAndKeepTextsUnchanged) {
    toolkit::clsParameter p;
    EXPECT_TRUE(p.sName().isEmpty());
    EXPECT_TRUE(p.sValue().isEmpty());
    p.SetsName(QStringLiteral(" send To="));
    EXPECT_TRUE(p.sValue().isEmpty());
    p.SetsValue(QStringLiteral("a b\r\nc=d "));
    EXPECT_EQ(p.sName(), QStringLiteral(" send To="));
    EXPECT_EQ(p.sValue(), QStringLiteral("a b\r\nc=d "));
}
