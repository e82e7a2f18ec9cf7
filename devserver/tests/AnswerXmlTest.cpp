// The servlet's answers as another program reads them: well-formed, and holding what was sent.
#include "devserver/DevServer.h"
#include "devserver/tests/HttpCall.h"
#include "tests/support/OutsideXmlReader.h"
#include "tests/support/TempFolder.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

using devserver::DevServer;
using devserver::testing::HttpCall;

class AnswerXml : public ::testing::Test {
protected:
    void SetUp() override {
        devserver::ServerOptions options;
        options.dataFolder = temp.file("data");
        server = std::make_unique<DevServer>(options);
        server->data().addUser("mt1", "secret pass");
        server->start();
    }
    QByteArray post(const QByteArray& body) {
        HttpCall call{.url = server->servletUrl(), .body = body, .login = "mt1", .password = "secret pass"};
        return devserver::testing::perform(call).body;
    }
    // The text of the first element of that name, as a reader that is not ours reads it.
    static QString textOf(const QByteArray& answer, const QString& name) {
        QXmlStreamReader reader(answer);
        // readNextStartElement() is false at an end element as well as at the end, so the loop
        // goes on until atEnd(), which a parse error sets too. A name not met by then gives a null
        // string.
        while (reader.readNextStartElement() || !reader.atEnd())
            if (reader.isStartElement() && reader.name() == name) return reader.readElementText();
        return {};
    }

    // Declared before the server and so destroyed after it: the data folder outlives the servlet
    // working in it.
    testsupport::TempFolder temp;
    std::unique_ptr<DevServer> server;
};

TEST_F(AnswerXml, ControlCharactersNeverReachAnAnswerAndACarriageReturnReadsBack) {
    const QByteArray controls = post(devserver::testing::formBody(
        {{"request", "4"}, {"application", "QuillonMT"}, {"majorVersion", QStringLiteral("ctl\x01\x02\x1f")}}));
    EXPECT_EQ(testsupport::xmllintRefusal(controls), QString()) << controls.toStdString();
    // Each of the three control characters comes back as one U+FFFD, so the text keeps its length.
    EXPECT_EQ(textOf(controls, "majorVersion"), QStringLiteral("ctl\uFFFD\uFFFD\uFFFD"));

    const QByteArray lines = post(devserver::testing::formBody(
        {{"request", "4"}, {"application", "QuillonMT"}, {"majorVersion", QStringLiteral("cr\r\nlf")}}));
    EXPECT_EQ(testsupport::xmllintRefusal(lines), QString()) << lines.toStdString();
    // An XML reader turns a literal carriage return and line feed into one line feed, so this
    // holds only when the answer writes the carriage return as a character reference.
    EXPECT_EQ(textOf(lines, "majorVersion"), QStringLiteral("cr\r\nlf"));
}

}  // namespace
