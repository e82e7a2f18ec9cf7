// The reader's own UTF-8 parser against the runtime's general parser: the same documents
// give the same events, and the same errors at the same places.
#include "platform/runtime/Error.h"
#include "platform/xml/StreamReader.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {
struct Outcome {
    QStringList events;
    qint32 code = 0;
    qint32 line = 0;
    qint32 column = 0;
    // Elements started or ended by their names in UTF-8.
    qint32 utf8Calls = 0;
};

struct Recorder : xml::ContentHandler, xml::ErrorHandler {
    Outcome outcome;
    bool utf8Names = false;
    bool takesUtf8Names() const override { return utf8Names; }
    // Told on to the string calls, as by default, so that both ways record alike.
    void startElementUtf8(std::string_view name) override {
        ++outcome.utf8Calls;
        ContentHandler::startElementUtf8(name);
    }
    void endElementUtf8(std::string_view name) override {
        ++outcome.utf8Calls;
        ContentHandler::endElementUtf8(name);
    }
    void startElement(const QString& uri, const QString& local, const QString& qName,
                      const QList<xml::Attribute>& attributes) override {
        QString event = "<{" + uri + "}" + local + "|" + qName;
        for (const xml::Attribute& a : attributes) event += " {" + a.namespaceUri + "}" + a.localName + "|" + a.qName + "=" + a.value;
        outcome.events << event;
    }
    void endElement(const QString& uri, const QString& local, const QString& qName) override {
        outcome.events << "</{" + uri + "}" + local + "|" + qName;
    }
    void characters(const QString& text) override { outcome.events << "'" + text + "'"; }
    void processingInstruction(const QString& target, const QString& data) override {
        outcome.events << "?" + target + " " + data;
    }
    void fatalError(const xml::Locator& at, const QString&, qint32 code) override {
        outcome.code = code;
        outcome.line = at.line;
        outcome.column = at.column;
    }
};

// The declaration on a line of its own decides the parser; the body's places compare.
Outcome read(const QByteArray& body, bool general, bool utf8Names = false) {
    const QByteArray declaration = general ? "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                                           : "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    testsupport::TempFolder folder;
    folder.write("doc.xml", declaration + body);
    Recorder recorder;
    recorder.utf8Names = utf8Names;
    xml::StreamReader reader;
    reader.setContentHandler(&recorder);
    reader.setErrorHandler(&recorder);
    try {
        reader.parseFile(folder.file("doc.xml"));
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), recorder.outcome.code);
    }
    return recorder.outcome;
}
}  // namespace

TEST(Utf8StreamParser, ReadsWhatTheGeneralParserReads) {
    const char* documents[] = {
        "<r a=\"1 &amp; 2\" b='x\ty\r\nz' c=\"&#65;&#x42;\"><e/>t&lt;&gt;&apos;&quot;u<!-- note -->v</r>",
        "<r xmlns=\"urn:d\" xmlns:p=\"urn:p\"><p:a p:x=\"1\" y=\"2\"><b xmlns=\"\"/></p:a><xml:c xml:lang=\"en\"/></r>",
        "<r>one\r\ntwo\rthree<![CDATA[<not> & a\r\ntag]]>four<?pi some data?><?bare?></r>\n<!-- after -->\n",
        "<r>\n  <Row>\n    <a>1</a>\n  </Row>\n</r>\n",
        "<r   a = \"v\" ></r   >",
        // Names that begin with the one foreseen from the rows before.
        "<r><a><ab/></a><a><abc/></a><a><ab></ab></a><a><a/></a><ab/><a/></r>",
        // Text and values of eight bytes and more, read a word at a time.
        "<r a=\"eight or more &amp; bytes\" b=\"tab\tafter eight\">a text of words &lt; with a ] alone, \x7F</r>",
        // Texts of four to seven bytes, read in two halves that overlap, and of nine.
        "<r><a>a&amp;b</a><b>ab]c</b><c>ab\tcd</c><d>abcdefg</d><e>abcdefgh]</e></r>",
    };
    for (const char* body : documents) {
        const Outcome general = read(body, true);
        ASSERT_EQ(general.code, 0) << body;
        for (const bool utf8Names : {false, true}) {
            const Outcome own = read(body, false, utf8Names);
            EXPECT_EQ(own.code, 0) << body;
            EXPECT_EQ(own.events, general.events) << body;
        }
    }
    // Plain elements come by their UTF-8 names; prefixed ones, those with attributes and
    // those inside a default namespace by strings.
    EXPECT_EQ(read(documents[3], false, true).utf8Calls, 6);
    EXPECT_EQ(read(documents[1], false, true).utf8Calls, 0);
    EXPECT_EQ(read("<r a=\"1\"><b/><c></c></r>", false, true).utf8Calls, 4);
}

TEST(Utf8StreamParser, RefusesWhatTheGeneralParserRefusesAtTheSameLine) {
    const char* documents[] = {
        "<r>\n<a>1</b>\n</r>",
        "<r>\n<ab>1</a>\n</r>",
        "<r>\n<a>1</ab>\n</r>",
        "<r>\n<a>",
        "<r>x]]>y</r>",
        "<r>&nope;</r>",
        "<r>&amp</r>",
        "<r><p:b/></r>",
        "<r x=\"1\" x=\"2\"/>",
        "<r x=\"1\"y=\"2\"/>",
        "<r x=\"<\"/>",
        "<r/>\ntext",
        "<r/><s/>",
        "<r>\x01</r>",
        "<r>\x01 and then eight bytes more</r>",
        "<r>eight bytes and then ]]> in a word</r>",
        "<r>\001bcde</r>",
        "<r>a]]>b</r>",
        "<r>&#0;</r>",
        "<r>&#xD800;</r>",
        "<r><?xml version=\"1.0\"?></r>",
        "<r><!-- a -- b --></r>",
        "text<r/>",
        "<1r/>",
        "",
        "<r><![CDATA[open</r>",
    };
    for (const char* body : documents) {
        const Outcome general = read(body, true);
        ASSERT_NE(general.code, 0) << body;
        for (const bool utf8Names : {false, true}) {
            const Outcome own = read(body, false, utf8Names);
            EXPECT_EQ(own.code, general.code) << body;
            EXPECT_EQ(own.line, general.line) << body;
            EXPECT_EQ(own.column, general.column) << body;
            EXPECT_EQ(own.events, general.events) << body;
        }
    }
}

TEST(Utf8StreamParser, ReadsAcrossBlocksWhateverTheSizeOfAToken) {
    // A text of 3 MB of two-byte characters, and many rows, so that tokens and characters
    // straddle every block boundary.
    testsupport::TempFolder folder;
    const QString long_text = QString(1500000, QChar(0x00E9));
    QByteArray xml = "<r><big a=\"" + QByteArray(70000, 'v') + "\">" + long_text.toUtf8() + "</big>";
    for (int i = 0; i < 30000; ++i) xml += "<n>\xC3\xA9" + QByteArray::number(i) + "</n>";
    xml += "</r>";
    folder.write("big.xml", xml);
    struct Collector : xml::ContentHandler {
        QString text, current, attribute;
        qint32 names = 0;
        void startElement(const QString&, const QString&, const QString&, const QList<xml::Attribute>& a) override {
            if (!a.isEmpty()) attribute = a[0].value;
            current.clear();
        }
        void characters(const QString& t) override { current += t; }
        void endElement(const QString&, const QString& local, const QString&) override {
            if (local == "big") text = current;
            if (local == "n" && current == QChar(0x00E9) + QString::number(names)) ++names;
        }
    } collector;
    xml::StreamReader reader;
    reader.setContentHandler(&collector);
    reader.parseFile(folder.file("big.xml"));
    EXPECT_EQ(collector.text, long_text);
    EXPECT_EQ(collector.attribute.size(), 70000);
    EXPECT_EQ(collector.names, 30000);
}

TEST(Utf8StreamParser, BadEncodingIsAnErrorAndOtherEncodingsAreStillRead) {
    testsupport::TempFolder folder;
    Recorder recorder;
    xml::StreamReader reader;
    reader.setContentHandler(&recorder);
    reader.setErrorHandler(&recorder);
    folder.write("bad.xml", "<r>\n  caf\xE9</r>");  // Latin-1 bytes in a file that declares nothing
    EXPECT_THROW(reader.parseFile(folder.file("bad.xml")), rt::Error);
    EXPECT_EQ(recorder.outcome.line, 2);
    EXPECT_EQ(recorder.outcome.column, 6);

    recorder.outcome = {};
    folder.write("latin.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>caf\xE9</r>");
    reader.parseFile(folder.file("latin.xml"));
    EXPECT_EQ(recorder.outcome.events, QStringList({"<{}r|r", "'caf\u00E9'", "</{}r|r"}));

    recorder.outcome = {};
    folder.write("marked.xml", "\xEF\xBB\xBF<r>\xC3\xA9</r>");
    reader.parseFile(folder.file("marked.xml"));
    EXPECT_EQ(recorder.outcome.events, QStringList({"<{}r|r", "'\u00E9'", "</{}r|r"}));
}
