// clsXMLDocument: any text loads or fails with the runtime's error, and a document written
// with the system's line writer reads back; from then on a read and a write give the same
// bytes. (The first write lays the document out one element a line, so it may differ from
// the text it came from: blank text between elements goes, an empty text child that the
// parser makes of "&#0;" is written as a start and an end tag.)
#include "fuzz/FuzzSupport.h"
#include "platform/runtime/Error.h"
#include "shared/editorutil/clsXMLDocument.h"

#include <QFile>

namespace {
QByteArray written(clsXMLDocument& document, const QString& file) {
    QString path = file;
    document.WriteObjectToConfigFile(path);
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file read back and written again.
QByteArray rewritten(const QString& file, const QByteArray& content, const QString& next) {
    clsXMLDocument again;
    try {
        again.ReadConfigFileToObject(file);
    } catch (const rt::Error& e) {
        fuzzsupport::finding("a written document reads back", QString::fromUtf8(content), e.description());
    }
    return written(again, next);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::initialise();
    const QString first = fuzzsupport::scratchFolder() + QStringLiteral("/first.xml");
    const QString second = fuzzsupport::scratchFolder() + QStringLiteral("/second.xml");
    const QString third = fuzzsupport::scratchFolder() + QStringLiteral("/third.xml");
    clsXMLDocument document;
    try {
        document.LoadXMLFromMemory(fuzzsupport::text(data, size));
        document.CurrentXMLDisplay();
        document.sfnFormattedDocument(4, true, true);
    } catch (const rt::Error&) {
        return 0;
    }
    const QByteArray once = written(document, first);
    const QByteArray twice = rewritten(first, once, second);
    const QByteArray thrice = rewritten(second, twice, third);
    fuzzsupport::expectSame("a written document reads and writes back the same", QString::fromUtf8(twice),
                            QString::fromUtf8(thrice));
    return 0;
}
