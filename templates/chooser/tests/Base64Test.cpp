/*
 * Checks the coder's encoding and decoding against fixed strings and against each other, line
 * breaks and padding included.
 */
#include "templates/chooser/clsBase64.h"

#include <QStringList>
#include <gtest/gtest.h>

using templates::clsBase64;

TEST(Base64, EncodesInLinesThatEachEndInCrLf) {
    clsBase64 coder;
    const struct {
        QString text, encoded;
    } cases[] = {
        {"a", "YQ==\r\n"},
        {"ab", "YWI=\r\n"},
        {"abc", "YWJj\r\n"},
        {QString(58, 'x'), QString("eHh4").repeated(19) + "\r\n" + "eA==\r\n"},
        {QString::fromUtf8("caf\u00e9"), "Y2Fm6Q==\r\n"},  // through the ANSI code page, one byte
    };
    for (const auto& c : cases) EXPECT_EQ(coder.encode64(c.text), c.encoded) << c.text.toStdString();
    // A line takes 57 bytes, which are 19 groups of three and so 19 * 4 = 76 characters; the 58th
    // byte starts the second line.
    EXPECT_EQ(coder.encode64(QString(58, 'x')).split("\r\n").first().size(), 76);
    // Empty credentials still encode the colon between them, whereas empty text gives no line at
    // all.
    EXPECT_EQ(coder.getBase64Auth({}, {}), "Og==\r\n");
    EXPECT_EQ(coder.encode64({}), QString());
}

TEST(Base64, DecodesAcrossBreaksAndUpToThePadding) {
    clsBase64 coder;
    // Decoding stops at the first padding sign, so the second YWJj is not read.
    EXPECT_EQ(coder.decode64("YWJj=YWJj"), "abc");
    EXPECT_EQ(coder.decode64("YW\r\nJj\r\n"), "abc");
    EXPECT_EQ(coder.decode64(coder.encode64(QString(58, 'x'))), QString(58, 'x'));
    EXPECT_EQ(coder.decode64("Y2Fm6Q=="), QString::fromUtf8("caf\u00e9"));
    EXPECT_EQ(coder.decode64("YWJ"), "ab");  // the bits of a partial group are dropped
    EXPECT_EQ(clsBase64::oneLine(coder.encode64(QString(58, 'x'))), QString("eHh4").repeated(19) + "eA==");
}
