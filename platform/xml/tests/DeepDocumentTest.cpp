#include "platform/xml/Dom.h"
#include "platform/xml/Limits.h"
#include "platform/xml/StreamReader.h"
#include "platform/runtime/Error.h"
#include "tests/support/SmallStack.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {
// A root on its own line, then `depth - 1` nested elements on the second line, the
// innermost holding "x".
QByteArray nested(qint32 depth) {
    QByteArray text = "<r>\n";
    text += QByteArray("<a>").repeated(depth - 1) + 'x' + QByteArray("</a>").repeated(depth - 1);
    return text + "</r>";
}

struct ErrorRecorder : xml::ErrorHandler {
    std::vector<qint32> codes;
    std::vector<xml::Locator> places;
    void fatalError(const xml::Locator& at, const QString&, qint32 code) override {
        codes.push_back(code);
        places.push_back(at);
    }
};
}  // namespace

TEST(DeepDocument, NestingPastTheBoundIsAParseErrorAtTheFirstElementTooDeep) {
    testsupport::TempFolder folder;
    // Past the bound by one, and far past it (a crash before the bound existed).
    for (const qint32 depth : {xml::maxNestingDepth + 1, 200000}) {
        folder.write("deep.xml", nested(depth));
        xml::Document doc;
        EXPECT_FALSE(doc.load(folder.file("deep.xml")));
        const xml::ParseError& e = doc.parseError();
        EXPECT_EQ(e.errorCode, xml::nestingTooDeepCode);
        EXPECT_EQ(e.reason, xml::nestingTooDeepReason());
        EXPECT_EQ(e.line, 2);
        // The start tag that opens level maxNestingDepth + 1 (the root is level 1).
        EXPECT_EQ(e.linepos, 3 * (xml::maxNestingDepth - 1) + 1);
        EXPECT_TRUE(e.srcText.startsWith("<a><a>"));
        EXPECT_FALSE(doc.documentElement());
        EXPECT_FALSE(doc.loadXML(QString::fromUtf8(nested(depth))));
        EXPECT_EQ(doc.parseError().errorCode, xml::nestingTooDeepCode);
    }
}

TEST(DeepDocument, TheStreamReaderRefusesTheSameNesting) {
    ErrorRecorder errors;
    xml::StreamReader reader;
    reader.setErrorHandler(&errors);
    EXPECT_NO_THROW(reader.parseText(QString::fromUtf8(nested(xml::maxNestingDepth))));
    EXPECT_TRUE(errors.codes.empty());
    try {
        reader.parseText(QString::fromUtf8(nested(xml::maxNestingDepth + 1)));
        ADD_FAILURE() << "a document nested too deeply was read";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), xml::nestingTooDeepCode);
        EXPECT_EQ(e.description(), xml::nestingTooDeepReason());
    }
    ASSERT_EQ(errors.codes, std::vector<qint32>{xml::nestingTooDeepCode});
    EXPECT_EQ(errors.places[0].line, 2);
    EXPECT_EQ(errors.places[0].column, 3 * xml::maxNestingDepth);
}

TEST(DeepDocument, ADocumentAtTheBoundIsReadEditedAndWrittenWithoutDeepRecursion) {
    xml::Document doc;
    ASSERT_TRUE(doc.loadXML(QString::fromUtf8(nested(xml::maxNestingDepth)))) << doc.parseError().reason.toStdString();
    testsupport::onSmallStack([&] {
        xml::Node root = doc.documentElement();
        EXPECT_EQ(root.text(), "x");
        EXPECT_EQ(root.xmlUtf8(), nested(xml::maxNestingDepth).replace("\n", ""));
        // Moving it to another document carries handles to its descendants along, and
        // taking it out keeps it for the handle that still reaches into it.
        const xml::Node innermost = root.selectSingleNode("//a[not(a)]");
        xml::Document other;
        ASSERT_TRUE(other.loadXML("<holder/>"));
        other.documentElement().appendChild(root);
        EXPECT_EQ(innermost.ownerDocument(), other);
        other.documentElement().removeChild(root);
        EXPECT_EQ(innermost.text(), "x");
        EXPECT_FALSE(root.parentNode());
    });
}
