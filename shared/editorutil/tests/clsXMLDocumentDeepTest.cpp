/*
 * Runs an XML document nested as deeply as the parser allows through loading, writing, formatting
 * and reading again on a small stack, and checks that the file is stable and its size stays in
 * proportion to the input.
 */
#include "shared/editorutil/clsXMLDocument.h"
#include "TraceCapture.h"
#include "platform/xml/Limits.h"
#include "tests/support/SmallStack.h"

#include <gtest/gtest.h>

TEST(XmlWriterDeep, ADocumentAtTheNestingBoundIsRewrittenAndFormattedInProportionToItsSize) {
    // The root takes up one level of the bound, so one more element here would make the document
    // too deep to load.
    const qint32 levels = xml::maxNestingDepth - 1;  // under the root
    const QByteArray markup =
        "<Row>" + QByteArray("<a>").repeated(levels) + 'x' + QByteArray("</a>").repeated(levels) + "</Row>";
    testsupport::TempFolder folder;
    QString path = folder.file("deep.cfg");
    QByteArray written, rewritten;
    QString formatted, text;
    // A method that used much stack for each nested level would run out here, although it might
    // pass on a normal stack.
    testsupport::onSmallStack([&] {
        clsXMLDocument doc;
        doc.LoadXMLFromMemory(QString::fromUtf8(markup));
        doc.WriteObjectToConfigFile(path);
        written = folder.read("deep.cfg");
        formatted = doc.sfnFormattedDocument(0, true, true);
        clsXMLDocument again;
        again.ReadConfigFileToObject(path);
        text = again.RetrieveNode("Row").text();
        again.WriteObjectToConfigFile();
        rewritten = folder.read("deep.cfg");
    });
    EXPECT_EQ(text, "x");
    // The second write must repeat the first byte for byte, so however the deep levels are laid
    // out, a reload must not alter it.
    EXPECT_EQ(rewritten, written);
    // The first levels are still indented by four blanks each; the size checks below keep that
    // from going on for all levels.
    EXPECT_TRUE(written.contains("<Row>\r\n    <a>\r\n        <a>\r\n            <a>\r\n"));
    // Four blanks more per level would make 400 million characters of this.
    EXPECT_LT(written.size(), 64 * markup.size());
    EXPECT_LT(formatted.size(), 64 * markup.size());
}
