/*
 * Checks what text is displayed for a server's answer, read from a file or given as a string. An
 * answer whose root is an error element with a message child is reduced to that message, other XML
 * is laid out with line breaks and indentation, and anything that does not parse is shown
 * unchanged. The tests feed one parser several answers in a row, so they also show that each
 * result replaces the one before. Nesting depth and a missing file are the limiting cases.
 */
#include "shared/toolkit/clsResponseParser.h"
#include "ComponentLogs.h"

#include "platform/runtime/Error.h"
#include "platform/xml/Limits.h"

#include <gtest/gtest.h>

using toolkit::clsResponseParser;

namespace {

class ResponseParser : public testing::Test, protected toolkittest::ComponentLogs {
protected:
    // The same file is overwritten on each call, so an answer has to be parsed before the next one
    // is written.
    QString answer(const QByteArray& content) const {
        tmp.write(QStringLiteral("UploadError.txt"), content);
        return tmp.file(QStringLiteral("UploadError.txt"));
    }
    clsResponseParser parser;
};

TEST_F(ResponseParser, AnErrorAnswerGivesItsMessageAlone) {
    // The message is the joined text of the element: the b tags go and their content stays, while
    // the Code beside it is left out.
    parser.ParseFile(answer("<?xml version=\"1.0\"?><ErrorResponse><Code>7</Code>"
                            "<ErrorMessage>Login <b>refused</b> for x</ErrorMessage></ErrorResponse>"));
    EXPECT_EQ(parser.DisplayedResponse(), QStringLiteral("Login refused for x"));
}

TEST_F(ResponseParser, AnyOtherDocumentIsLaidOutWithItsDeclaration) {
    const QByteArray info = "<InfoResponse><Status>OK</Status><Count>2</Count></InfoResponse>";
    parser.ParseFile(answer(info));
    const QString shown = parser.DisplayedResponse();
    // The input has no declaration; the layout adds it, ends lines with CR LF and indents the
    // first level by four blanks.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("<?xml version=\"1.0\"")));
    EXPECT_TRUE(shown.contains(QStringLiteral("\r\n<InfoResponse>")));
    EXPECT_TRUE(shown.contains(QStringLiteral("\r\n    <Status>OK</Status>")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("</InfoResponse>")));

    // The message must be the root's child: an error element deeper down is just content.
    parser.ParseFile(answer("<Outer><ErrorResponse><ErrorMessage>deep</ErrorMessage></ErrorResponse></Outer>"));
    EXPECT_TRUE(parser.DisplayedResponse().contains(QStringLiteral("<Outer>")));
    // The root's name alone does not make an error answer. Without an ErrorMessage child it is
    // laid out like other XML.
    parser.ParseFile(answer("<ErrorResponse><Other>x</Other></ErrorResponse>"));
    EXPECT_TRUE(parser.DisplayedResponse().contains(QStringLiteral("    <Other>x</Other>")));
}

TEST_F(ResponseParser, TextThatIsNotXmlComesBackAsItStands) {
    // The html element is not closed and br has no end tag, so this does not parse as XML. The
    // final line end must come back too.
    const QByteArray page = "<html><body>502 Bad Gateway<br></body>\r\n";
    parser.ParseFile(answer(page));
    EXPECT_EQ(parser.DisplayedResponse(), QString::fromUtf8(page));
    parser.ParseFile(answer(""));
    EXPECT_EQ(parser.DisplayedResponse(), QString());

    parser.ParseString(QStringLiteral("Service unavailable"));
    EXPECT_EQ(parser.DisplayedResponse(), QStringLiteral("Service unavailable"));
    // A string goes through the same choice as a file, so an error answer is reduced to its
    // message here as well.
    parser.ParseString(QStringLiteral("<ErrorResponse><ErrorMessage>No such user</ErrorMessage></ErrorResponse>"));
    EXPECT_EQ(parser.DisplayedResponse(), QStringLiteral("No such user"));
}

TEST_F(ResponseParser, DeepAnswersAreShownInProportionToTheirSize) {
    // Nested past the bound, an answer is no XML and is shown as it stands.
    const QByteArray tooDeep = QByteArray("<a>").repeated(50000) + QByteArray("</a>").repeated(50000);
    parser.ParseFile(answer(tooDeep));
    EXPECT_EQ(parser.DisplayedResponse(), QString::fromUtf8(tooDeep));
    parser.ParseString(QString::fromUtf8(tooDeep));
    EXPECT_EQ(parser.DisplayedResponse(), QString::fromUtf8(tooDeep));

    // The Answer element takes one level itself, so together with these the nesting is exactly the
    // deepest one accepted.
    const qint32 levels = xml::maxNestingDepth - 1;
    const QByteArray deep = "<Answer>" + QByteArray("<a>").repeated(levels) + 'x' +
                            QByteArray("</a>").repeated(levels) + "</Answer>";
    parser.ParseFile(answer(deep));
    const QString shown = parser.DisplayedResponse();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("<?xml version=\"1.0\"?>\r\n<Answer>\r\n    <a>\r\n")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("    </a>\r\n</Answer>")));
    // Four blanks more per level would make 400 million characters of this.
    EXPECT_LT(shown.size(), 64 * deep.size());
}

TEST_F(ResponseParser, AMissingFileRaisesAndKeepsThePreviousResponse) {
    // Gives the parser a response to lose, so that the last check can tell a kept one from an
    // empty one.
    parser.ParseString(QStringLiteral("earlier"));
    const QString missing = tmp.file(QStringLiteral("nothing.txt"));
    try {
        parser.ParseFile(missing);
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::err::FileNotFound);
        // The description names the file, then the cause, then the procedures from the innermost
        // outwards, which is why ParseFile stands at the end. The line number itself is not
        // compared, so edits to the parser do not break the test.
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Error reading response from ") + missing +
                                               QStringLiteral(": \r\nFile not found\r\nRaised at line ")));
        EXPECT_TRUE(e.description().contains(QStringLiteral("in ToolkitTest.clsResponseParser.ReadUnparsedResponse\r\n")));
        EXPECT_TRUE(e.description().endsWith(QStringLiteral("in ToolkitTest.clsResponseParser.ParseFile")));
    }
    EXPECT_EQ(parser.DisplayedResponse(), QStringLiteral("earlier"));
}

TEST_F(ResponseParser, EachParseReplacesTheLast) {
    parser.ParseFile(answer("<ErrorResponse><ErrorMessage>first</ErrorMessage></ErrorResponse>"));
    parser.ParseFile(answer("<ErrorResponse><ErrorMessage>second</ErrorMessage></ErrorResponse>"));
    // The whole text is compared, so a remainder of the first message would fail the test.
    EXPECT_EQ(parser.DisplayedResponse(), QStringLiteral("second"));
}

}  // namespace
