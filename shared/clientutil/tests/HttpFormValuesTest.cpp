/*
 * Checks the escaping that keeps a text inside its own field of a form body, first against fixed
 * results, then by parsing a body back.
 */
#include "shared/clientutil/modQuillonClientUtils.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

using modQuillonClientUtils::EncodeStringForHttp;

namespace {

TEST(HttpFormValues, NamedCharactersAndWhatCouldEndAFieldAreEscaped) {
    struct Case {
        QString text, escaped;
    };
    const Case cases[] = {
        {"a%b&c=d", "a%25b%26c%3Dd"},
        {"100% sure", "100%25%20sure"},
        {"", ""},
        {"?#$+<>,/~{}[]:;!", "%3F%23%24%2B%3C%3E%2C%2F%7E%7B%7D%5B%5D%3A%3B%21"},
        {"say \"hi\"\r\nnext=1", "say%20%22hi%22%0D%0Anext%3D1"},
        {"tab\tnul", "tab%09nul"},
        {QString::fromUtf8("M\u00fcller \u20ac"), "M%C3%BCller%20%E2%82%AC"},
        {"plain-text_1.2*()'@", "plain-text_1.2*()'@"},
    };
    for (const Case& c : cases) EXPECT_EQ(EncodeStringForHttp(c.text), c.escaped) << c.text.toStdString();
}

TEST(HttpFormValues, AnEscapedValueReadsBackAsOneField) {
    // Unescaped, the &request=99 inside this value would split off as a third item; escaped, the
    // parser finds a and b alone and returns the value whole.
    const QString value = QString::fromUtf8("x&request=99\r\n \"%\u00e9\u4e2d\U0001F600");
    const QUrlQuery body("a=" + EncodeStringForHttp(value) + "&b=2");
    ASSERT_EQ(body.queryItems().size(), 2);
    EXPECT_EQ(body.queryItemValue("a", QUrl::FullyDecoded), value);
}

}  // namespace
