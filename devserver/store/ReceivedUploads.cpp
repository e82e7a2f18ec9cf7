#include "ReceivedUploads.h"

#include <QCryptographicHash>
#include <QFile>
#include <QUrl>

#include <unistd.h>
#include <utility>

namespace devserver {
namespace {

QString journalOf(const QString& id) { return QStringLiteral("received/%1.tsv").arg(id); }

QByteArray encoded(const QString& value) { return QUrl::toPercentEncoding(value); }
QString decoded(const QByteArray& value) { return QUrl::fromPercentEncoding(value); }

}  // namespace

QByteArray uploadDigest(const FilePart& content) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    content.readPieces([&](QByteArrayView piece) { hash.addData(piece); });
    return hash.result().toHex();
}

qint64 textLines(const FilePart& content) {
    qint64 lines = 0;
    bool blank = true;  // the line so far
    content.readPieces([&](QByteArrayView piece) {
        for (const char c : piece) {
            if (c == '\n') lines += !std::exchange(blank, true);
            else if (c != ' ' && (c < '\t' || c > '\r')) blank = false;  // the blanks trimmed() takes
        }
    });
    return lines + !blank;
}

QList<ReceivedUpload> receivedUploads(const DataFolder& data, const QString& id) {
    QList<ReceivedUpload> uploads;
    if (!DataFolder::isIdentifier(id)) return uploads;
    for (const QByteArray& line : data.file(journalOf(id)).value_or(QByteArray()).split('\n')) {
        const QList<QByteArray> v = line.split('\t');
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
    // Synced before the upload is acknowledged, so the resend rule still knows it after a power loss.
    if (!DataFolder::openPrivateForAppending(journal) || journal.write(line) != line.size() || !journal.flush() ||
        ::fdatasync(journal.handle()) != 0)
        throw std::runtime_error(DataFolder::cannotStore(journal.fileName()));
}

LatestUploads::Parts& LatestUploads::partsOf(const QString& id) {
    const auto known = m_byDictation.find(id);
    if (known != m_byDictation.end()) return known->second;
    Parts& parts = m_byDictation[id];
    for (ReceivedUpload& upload : receivedUploads(m_data, id)) parts[upload.part] = std::move(upload);
    return parts;
}

std::optional<ReceivedUpload> LatestUploads::latest(const QString& id, const QString& part) {
    std::lock_guard lock(m_mutex);
    const Parts& parts = partsOf(id);
    const auto found = parts.find(part);
    if (found == parts.end()) return std::nullopt;
    return found->second;
}

void LatestUploads::beginHold(const QString& id) {
    std::lock_guard lock(m_mutex);
    m_byDictation[id].clear();  // kept, empty: the journal is not read again for it this run
}

void LatestUploads::record(const QString& id, const ReceivedUpload& upload) {
    recordReceivedUpload(m_data, id, upload);
    std::lock_guard lock(m_mutex);
    partsOf(id)[upload.part] = upload;
}

}  // namespace devserver
