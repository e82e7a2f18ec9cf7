#include "platform/xml/StreamReader.h"
#include "platform/runtime/Error.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {
struct Recorder : xml::ContentHandler, xml::ErrorHandler {
    QStringList events;
    QString stopAt;
    std::vector<xml::Locator> errorsAt;
    QStringList messages;
    std::vector<qint32> codes;

    void startDocument() override { events << "start-doc"; }
    void endDocument() override { events << "end-doc"; }
    void startElement(const QString&, const QString& local, const QString&, const QList<xml::Attribute>& a) override {
        events << "<" + local + (a.isEmpty() ? QString() : " " + a[0].qName + "=" + a[0].value);
    }
    void endElement(const QString&, const QString& local, const QString&) override {
        events << "</" + local;
        if (local == stopAt) rt::raise(-2, "End of first row");
    }
    void characters(const QString& text) override {
        if (!text.trimmed().isEmpty()) events << text;
    }
    void fatalError(const xml::Locator& at, const QString& message, qint32 code) override {
        errorsAt.push_back(at);
        messages << message;
        codes.push_back(code);
    }
};
}  // namespace

TEST(StreamReader, ReportsElementsTextAndAttributesInOrder) {
    Recorder r;
    xml::StreamReader reader;
    reader.setContentHandler(&r);
    reader.setErrorHandler(&r);
    reader.parseText("<?xml version=\"1.0\"?><InfoResponse><Row id=\"7\"><a>Smith &amp; Co</a></Row></InfoResponse>");
    EXPECT_EQ(r.events, QStringList({"start-doc", "<InfoResponse", "<Row id=7", "<a", "Smith & Co", "</a", "</Row",
                                     "</InfoResponse", "end-doc"}));
    EXPECT_TRUE(r.codes.empty());
}

TEST(StreamReader, LargeFilesArriveInBlocksAndTextMayComeInPieces) {
    testsupport::TempFolder folder;
    QByteArray big = "<L>";
    for (int i = 0; i < 20000; ++i) big += "<Row><n>name" + QByteArray::number(i) + "</n></Row>\n";
    big += "</L>";
    folder.write("big.xml", big);
    struct Joiner : xml::ContentHandler {
        QString current;
        QStringList names;
        bool inName = false;
        void startElement(const QString&, const QString& l, const QString&, const QList<xml::Attribute>&) override {
            inName = l == "n";
            current.clear();
        }
        void characters(const QString& t) override {
            if (inName) current += t;
        }
        void endElement(const QString&, const QString& l, const QString&) override {
            if (l == "n") names << current;
            inName = false;
        }
    } joiner;
    xml::StreamReader reader;
    reader.setContentHandler(&joiner);
    reader.parseFile(folder.file("big.xml"));
    ASSERT_EQ(joiner.names.size(), 20000);
    EXPECT_EQ(joiner.names[12345], "name12345");
}

TEST(StreamReader, SyntaxErrorsReachTheErrorHandlerWithLineAndColumn) {
    testsupport::TempFolder folder;
    folder.write("bad.xml", "<L>\n<Row>\n  <a>1</b>\n</Row>\n</L>");
    Recorder r;
    xml::StreamReader reader;
    reader.setContentHandler(&r);
    reader.setErrorHandler(&r);
    try {
        reader.parseFile(folder.file("bad.xml"));
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        ASSERT_EQ(r.codes.size(), 1u);
        EXPECT_EQ(e.number(), r.codes[0]);
        EXPECT_EQ(r.errorsAt[0].line, 3);
        EXPECT_EQ(r.errorsAt[0].column, 10);  // the end of the offending tag
        EXPECT_TRUE(r.errorsAt[0].systemId.startsWith("file://"));
        EXPECT_TRUE(r.errorsAt[0].systemId.endsWith("bad.xml"));
    }
    EXPECT_THROW(reader.parseFile(folder.file("missing.xml")), rt::Error);
}

TEST(StreamReader, ACallbackErrorEndsTheParseThroughTheErrorHandler) {
    Recorder r;
    r.stopAt = "Row";
    xml::StreamReader reader;
    reader.setContentHandler(&r);
    reader.setErrorHandler(&r);
    try {
        reader.parseText("<L><Row><a>1</a></Row><Row><a>2</a></Row></L>");
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), -2);
    }
    EXPECT_EQ(r.codes, std::vector<qint32>({-2}));
    EXPECT_EQ(r.messages, QStringList({"End of first row"}));
    EXPECT_EQ(r.events.back(), "</Row");
    EXPECT_FALSE(r.events.contains("2"));
}
