#pragma once
// What the servlet received of a dictation's documents (request 203): one line per part it
// stored, in received/<id>.tsv of the data folder, each value percent-encoded, and a line
// where each later hold began. A resend is told from it, and the transcription metrics are
// computed from it.
#include "DataFolder.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <map>
#include <mutex>
#include <optional>

namespace devserver {

struct ReceivedUpload {
    QString part{};             // the part's name, "Local_<id>.xrn"
    QString storedFile{};       // the copy under uploads/<id>/
    QString documentVersion{};  // as sent
    QByteArray digest{};        // SHA-256 of the content, in hexadecimal
    QString login{};
    QDateTime arrived{};        // local time
    QString mode{};             // the servlet mode, as sent
    QString duration{};         // the seconds the document was open, as sent
    qint64 lines = 0;           // the content's lines that hold more than blanks
};

// Read a piece at a time, where a part lies in the spool.
QByteArray uploadDigest(const FilePart& content);
qint64 textLines(const FilePart& content);  // the lines that hold more than blanks

// In the order they were stored; none when the dictation has none or is no identifier.
QList<ReceivedUpload> receivedUploads(const DataFolder& data, const QString& id);
// Throws std::runtime_error when the line cannot be written whole and synced.
void recordReceivedUpload(const DataFolder& data, const QString& id, const ReceivedUpload& upload);

// The latest upload of each part of each dictation in its current hold, which the resend rule
// compares with:
// a dictation's journal is read once, at its first upload of the run, and kept up to date
// as uploads are recorded through here, so an upload costs the same however long the
// journal has grown. Writes to one dictation are serialized by its caller.
class LatestUploads {
public:
    explicit LatestUploads(const DataFolder& data) : m_data(data) {}

    // The latest of the part within the dictation's hold: none of a hold before.
    std::optional<ReceivedUpload> latest(const QString& id, const QString& part);
    // A new hold of the dictation begins, marked in its journal (throws as recordReceivedUpload
    // does): no upload before it is resent within it, in this run or a later one.
    void beginHold(const QString& id);
    // Records the upload in the journal (throws as recordReceivedUpload does) and here.
    void record(const QString& id, const ReceivedUpload& upload);

private:
    using Parts = std::map<QString, ReceivedUpload>;  // by part
    Parts& partsOf(const QString& id);  // with m_mutex held

    const DataFolder& m_data;
    std::mutex m_mutex;
    std::map<QString, Parts> m_byDictation;
};

}  // namespace devserver
