// clsXMLDocument: any text loads or fails with the runtime's error, and a document written
// with the system's line writer reads back and writes out to the same bytes.
#include "fuzz/FuzzSupport.h"
#include "platform/runtime/Error.h"
#include "shared/editorutil/clsXMLDocument.h"

#include <QFile>
#include <QRegularExpression>

namespace {
QByteArray written(clsXMLDocument& document, const QString& file) {
    QString path = file;
    document.WriteObjectToConfigFile(path);
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An element whose one child is an empty text (the parser makes one of "&#0;") writes as a
// start and an end tag, and reads back without the child: the same content.
QString sameContent(const QByteArray& markup) {
    static const QRegularExpression emptyElement(QStringLiteral("<([^\\s/>!?]+)([^<>]*[^/<>])?></\\1>"));
    return QString::fromUtf8(markup).replace(emptyElement, QStringLiteral("<\\1\\2/>"));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::initialise();
    const QString first = fuzzsupport::scratchFolder() + QStringLiteral("/first.xml");
    const QString second = fuzzsupport::scratchFolder() + QStringLiteral("/second.xml");
    clsXMLDocument document;
    try {
        document.LoadXMLFromMemory(fuzzsupport::text(data, size));
        document.CurrentXMLDisplay();
        document.sfnFormattedDocument(4, true, true);
    } catch (const rt::Error&) {
        return 0;
    }
    const QByteArray once = written(document, first);
    clsXMLDocument again;
    try {
        again.ReadConfigFileToObject(first);
    } catch (const rt::Error& e) {
        fuzzsupport::finding("a written document reads back", QString::fromUtf8(once), e.description());
    }
    fuzzsupport::expectSame("a written document writes out the same", sameContent(once),
                            sameContent(written(again, second)));
    return 0;
}
