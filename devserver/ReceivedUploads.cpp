/*
 * Keeps one journal per dictation, a line of nine tab-separated values for each upload.
 * recordReceivedUpload writes the columns and receivedUploads takes them back by position, so the
 * two must change together. Percent-encoding keeps tabs and line breaks out of the text values;
 * the digest goes in bare and must hold neither, as the hexadecimal of uploadDigest does.
 */
#include "ReceivedUploads.h"

#include <QCryptographicHash>
#include <QFile>
#include <QUrl>

namespace devserver {
namespace {

QString journalOf(const QString& id) { return QStringLiteral("received/%1.tsv").arg(id); }

QByteArray encoded(const QString& value) { return QUrl::toPercentEncoding(value); }
QString decoded(const QByteArray& value) { return QUrl::fromPercentEncoding(value); }

}  // namespace

QByteArray uploadDigest(const QByteArray& content) { return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex(); }

qint64 textLines(const QByteArray& content) {
    qint64 lines = 0;
    // Trimming also drops the "\r" of a Windows line end: "a\r\n\r\nb" splits into "a\r", "\r" and
    // "b" and counts 2.
    for (const QByteArray& line : content.split('\n')) lines += !line.trimmed().isEmpty();
    return lines;
}

QList<ReceivedUpload> receivedUploads(const DataFolder& data, const QString& id) {
    QList<ReceivedUpload> uploads;
    if (!DataFolder::isIdentifier(id)) return uploads;
    for (const QByteArray& line : data.file(journalOf(id)).value_or(QByteArray()).split('\n')) {
        const QList<QByteArray> v = line.split('\t');
        // The empty piece after the last line break, or from an absent journal, splits into one
        // value and is passed over here too.
        if (v.size() != 9) continue;  // a line a killed servlet left half written
        uploads.append({decoded(v[0]), decoded(v[1]), decoded(v[2]), v[3], decoded(v[4]),
                        QDateTime::fromString(decoded(v[5]), Qt::ISODate).toLocalTime(), decoded(v[6]), decoded(v[7]), v[8].toLongLong()});
    }
    return uploads;
}

void recordReceivedUpload(const DataFolder& data, const QString& id, const ReceivedUpload& u) {
    if (!DataFolder::isIdentifier(id)) throw std::invalid_argument("dictation identifiers are digits");
    const QByteArray line = QByteArrayList{encoded(u.part), encoded(u.storedFile), encoded(u.documentVersion), u.digest,
                                           encoded(u.login), encoded(u.arrived.toUTC().toString(Qt::ISODate)), encoded(u.mode),
                                           encoded(u.duration), QByteArray::number(u.lines)}
                                .join('\t') +
                            '\n';
    QFile journal(data.path(journalOf(id)));
    // QFile buffers what it is given, so without the flush a full disk could go unnoticed until
    // after the return.
    if (!DataFolder::openPrivateForAppending(journal) || journal.write(line) != line.size() || !journal.flush())
        throw std::runtime_error("cannot write " + journal.fileName().toStdString());
}

}  // namespace devserver
