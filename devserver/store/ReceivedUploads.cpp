#include "ReceivedUploads.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <unistd.h>
#include <utility>

namespace devserver {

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

namespace {

QString journalOf(const QString& id) { return QStringLiteral("received/%1.tsv").arg(id); }

// The line where a new hold of the dictation begins: what comes before it is no resend of
// what comes after, whether or not the servlet was started again between.
constexpr char kHoldBegins[] = "hold";

QByteArray encoded(const QString& value) { return QUrl::toPercentEncoding(value); }
QString decoded(const QByteArray& value) { return QUrl::fromPercentEncoding(value); }

QByteArrayList journalLines(const DataFolder& data, const QString& id) {
    if (!DataFolder::isIdentifier(id)) return {};
    return data.file(journalOf(id)).value_or(QByteArray()).split('\n');
}

// The upload a line tells of; none for a hold's beginning or a line a killed servlet left half written.
std::optional<ReceivedUpload> uploadOf(const QByteArray& line) {
    const QList<QByteArray> v = line.split('\t');
    if (v.size() != 9) return std::nullopt;
    return ReceivedUpload{decoded(v[0]), decoded(v[1]), decoded(v[2]), v[3], decoded(v[4]),
                          QDateTime::fromString(decoded(v[5]), Qt::ISODate).toLocalTime(), decoded(v[6]), decoded(v[7]), v[8].toLongLong()};
}

// Synced before the request is answered, so the resend rule still knows it after a power loss.
void appendToJournal(const DataFolder& data, const QString& id, const QByteArray& line) {
    if (!DataFolder::isIdentifier(id)) throw std::invalid_argument("dictation identifiers are digits");
    DataFolder::appendSynced(data.path(journalOf(id)), line);
}

}  // namespace

QList<ReceivedUpload> receivedUploads(const DataFolder& data, const QString& id) {
    QList<ReceivedUpload> uploads;
    for (const QByteArray& line : journalLines(data, id))
        if (std::optional<ReceivedUpload> upload = uploadOf(line)) uploads.append(std::move(*upload));
    return uploads;
}

void recordReceivedUpload(const DataFolder& data, const QString& id, const ReceivedUpload& u) {
    appendToJournal(data, id,
                    QByteArrayList{encoded(u.part), encoded(u.storedFile), encoded(u.documentVersion), u.digest, encoded(u.login),
                                   encoded(u.arrived.toUTC().toString(Qt::ISODate)), encoded(u.mode), encoded(u.duration),
                                   QByteArray::number(u.lines)}
                            .join('\t') +
                        '\n');
}

LatestUploads::Parts& LatestUploads::partsOf(const QString& id) {
    const auto known = m_byDictation.find(id);
    if (known != m_byDictation.end()) return known->second;
    Parts& parts = m_byDictation[id];
    for (const QByteArray& line : journalLines(m_data, id)) {
        if (line == kHoldBegins) parts.clear();
        else if (std::optional<ReceivedUpload> upload = uploadOf(line)) parts[upload->part] = std::move(*upload);
    }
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
    // A dictation with no journal has no upload a later one could be taken for.
    if (DataFolder::isIdentifier(id) && QFileInfo::exists(m_data.path(journalOf(id)))) appendToJournal(m_data, id, QByteArray(kHoldBegins) + '\n');
    std::lock_guard lock(m_mutex);
    m_byDictation[id].clear();  // kept, empty: the journal is not read again for it this run
}

void LatestUploads::record(const QString& id, const ReceivedUpload& upload) {
    recordReceivedUpload(m_data, id, upload);
    std::lock_guard lock(m_mutex);
    partsOf(id)[upload.part] = upload;
}

}  // namespace devserver
