// The XML layer's document: any text or file parses or fails cleanly, and a document that
// parsed gives markup that reads back to the same markup.
#include "fuzz/FuzzSupport.h"
#include "platform/xml/Dom.h"

namespace {
void expectReadsBack(const xml::Document& document, const char* what) {
    const QString markup = document.xml();
    xml::Document again;
    if (!again.loadXML(markup)) fuzzsupport::finding(what, markup, again.parseError().reason);
    fuzzsupport::expectSame(what, markup, again.xml());
    document.documentNode().text();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::initialise();
    xml::Document fromText;
    if (fromText.loadXML(fuzzsupport::text(data, size))) expectReadsBack(fromText, "markup of a text reads back");
    const QString file = fuzzsupport::scratchFile(QStringLiteral("document.xml"), fuzzsupport::bytes(data, size));
    if (file.isEmpty()) return 0;
    xml::Document fromFile;
    if (fromFile.load(file)) expectReadsBack(fromFile, "markup of a file reads back");
    return 0;
}
