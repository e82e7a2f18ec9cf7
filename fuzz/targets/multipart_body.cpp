// The multipart bodies the development servlet reads: any body (its first line names the
// boundary) gives its parts or is refused as cut off, and parts the client's writer puts
// into a body again read back the same, file names included.
#include "devserver/connection/FormFields.h"
#include "fuzz/FuzzSupport.h"
#include "shared/clientutil/HttpMultipart.h"

namespace {
QString described(const QList<devserver::FilePart>& parts) {
    QString out;
    for (const auto& part : parts)
        out += part.field + QChar(0) + part.fileName + QChar(0) + QString::fromLatin1(part.content.toHex()) + QChar(0);
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::initialise();
    const QByteArray input = fuzzsupport::bytes(data, size);
    const qsizetype lineEnd = input.indexOf('\n');
    if (lineEnd <= 0) return 0;
    const auto parts = devserver::parseMultipart(input.mid(lineEnd + 1), input.left(lineEnd));
    if (!parts || parts->isEmpty()) return 0;
    // The client's body of one file part and the fields before it.
    const devserver::FilePart& file = parts->last();
    if (file.fileName.isEmpty() || file.field != QLatin1String("file")) return 0;
    multipart::Fields fields;
    for (qsizetype i = 0; i + 1 < parts->size(); ++i) fields.push_back({parts->at(i).field, QString::fromUtf8(parts->at(i).content)});
    const multipart::Body body = multipart::build(fields, file.fileName, QStringLiteral("application/octet-stream"),
                                                  file.content, "gff6x607k491351");
    const auto again = devserver::parseMultipart(body.bytes, body.boundary);
    if (!again) fuzzsupport::finding("a body the client writes is read whole", QStringLiteral("parts"), QString());
    QList<devserver::FilePart> expected;
    for (const auto& f : fields) expected.append({f.name, {}, {}, f.value.toUtf8(), 0, nullptr});
    expected.append({QStringLiteral("file"), file.fileName.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1), {},
                     file.content, 0, nullptr});
    fuzzsupport::expectSame("parts survive the client's writer", described(expected), described(*again));
    return 0;
}
