// What the XML layer writes, read by a reader that is not ours, and what it refuses to read.
#include "platform/xml/Dom.h"
#include "platform/xml/Limits.h"
#include "platform/xml/XmlChars.h"
#include "tests/support/OutsideXmlReader.h"

#include <QStringList>
#include <gtest/gtest.h>

using xml::Document;
using xml::Node;
using testsupport::xmllintRefusal;

namespace {

class Replacements {
public:
    Replacements() {
        xml::setReplacementReporter([this](const QString& what) { reported << what; });
    }
    ~Replacements() { xml::setReplacementReporter({}); }
    QStringList reported;
};

Node valueNode(Document& doc, const QString& value) {
    EXPECT_TRUE(doc.loadXML(QStringLiteral("<config><value/></config>")));
    Node node = doc.selectSingleNode(QStringLiteral("config/value"));
    node.setText(value);
    return node;
}

}  // namespace

TEST(WellFormed, ValuesXmlCannotHoldAreReplacedOneForOneAndReported) {
    const QChar replacement(0xFFFD);
    struct Case {
        QString value, kept;
    };
    const QString r = QString(replacement);
    const std::vector<Case> cases = {
        {QStringLiteral("ctl\x01\x02\x1f"), QStringLiteral("ctl") + r + r + r},
        {QStringLiteral("esc\x1b[0m"), QStringLiteral("esc") + r + QStringLiteral("[0m")},
        {QStringLiteral("cut") + QChar(0) + QStringLiteral("rest"), QStringLiteral("cut") + r + QStringLiteral("rest")},
        {QStringLiteral("a") + QChar(0xFFFE) + QChar(0xFFFF) + QStringLiteral("b"), QStringLiteral("a") + r + r + QStringLiteral("b")},
        {QStringLiteral("lone") + QChar(0xD800) + QStringLiteral("x") + QChar(0xDC00), QStringLiteral("lone") + r + QStringLiteral("x") + r},
    };
    for (const Case& c : cases) {
        Replacements replacements;
        Document doc;
        const Node node = valueNode(doc, c.value);
        EXPECT_EQ(node.text(), c.kept) << c.value.toStdString();
        EXPECT_EQ(xmllintRefusal(doc.xml().toUtf8()), QString()) << c.value.toStdString();
        ASSERT_EQ(replacements.reported.size(), 1) << c.value.toStdString();
        EXPECT_TRUE(replacements.reported[0].contains(QStringLiteral("\"value\"")));
        EXPECT_FALSE(replacements.reported[0].contains(QStringLiteral("ctl"))) << "the value itself is not logged";
    }
    Replacements none;
    Document doc;
    const QString allowed = QStringLiteral("tab\tline\ncr\r") + QChar(0xD83D) + QChar(0xDE00) + QChar(0xFFFD);
    EXPECT_EQ(valueNode(doc, allowed).text(), allowed);
    EXPECT_TRUE(none.reported.isEmpty());
}

TEST(WellFormed, ControlCharactersReadFromLenientInputAreNotWrittenAsReferences) {
    Replacements replacements;
    Document doc;
    ASSERT_TRUE(doc.loadXML(QStringLiteral("<a v=\"q&#3;\">x&#1;y\x02z<!-- &#1; stays --></a>")));
    const QByteArray written = doc.xml().toUtf8();
    EXPECT_EQ(xmllintRefusal(written), QString()) << written.toStdString();
    EXPECT_TRUE(written.contains("<!-- &#1; stays -->"));
    EXPECT_FALSE(replacements.reported.isEmpty());
}

TEST(WellFormed, ATextThatIsNotOneElementIsAParseError) {
    for (const char* text : {"<a>one</a><b>two</b>", "before<a/>", "<a/>after", "<a/><![CDATA[x]]>"}) {
        Document doc;
        EXPECT_FALSE(doc.loadXML(QString::fromUtf8(text))) << text;
        EXPECT_EQ(doc.parseError().errorCode, xml::notOneElementCode) << text;
        EXPECT_TRUE(doc.documentElement().isNull()) << text;
    }
    Document doc;
    EXPECT_EQ(doc.loadXML(QStringLiteral("<a>one</a><b>two</b>")), false);
    EXPECT_EQ(doc.parseError().line, 1);
    EXPECT_EQ(doc.parseError().linepos, 11) << "the second element's place";
    for (const char* text : {"<?xml version=\"1.0\"?>\r\n<!-- c -->\r\n<a/>\r\n<?p x?>\r\n", " <a/> "}) {
        Document fine;
        EXPECT_TRUE(fine.loadXML(QString::fromUtf8(text))) << text << fine.parseError().reason.toStdString();
    }
}

TEST(WellFormed, ALeadingByteOrderMarkCharacterIsKeptInNamesAndText) {
    const QChar bom(0xFEFF);
    Document named;
    ASSERT_TRUE(named.loadXML(QStringLiteral("<") + bom + QStringLiteral("8/>")));
    EXPECT_EQ(named.documentElement().nodeName(), QString(bom) + QStringLiteral("8"));
    Document again;
    EXPECT_TRUE(again.loadXML(named.xml())) << named.xml().toStdString();

    Document text;
    ASSERT_TRUE(text.loadXML(QStringLiteral("<a>x<?p?>") + bom + QStringLiteral("y</a>")));
    EXPECT_EQ(text.documentElement().text(), QStringLiteral("x") + bom + QStringLiteral("y"));
}
