#pragma once
// What the servlet received of a dictation's documents (request 203): one line per part it
// stored, in received/<id>.tsv of the data folder, each value percent-encoded. A resend is
// told from it, and the transcription metrics are computed from it.
#include "DataFolder.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace devserver {

struct ReceivedUpload {
    QString part;             // the part's name, "Local_<id>.xrn"
    QString storedFile;       // the copy under uploads/<id>/
    QString documentVersion;  // as sent
    QByteArray digest;        // SHA-256 of the content, in hexadecimal
    QString login;
    QDateTime arrived;        // local time
    QString mode;             // the servlet mode, as sent
    QString duration;         // the seconds the document was open, as sent
    qint64 lines = 0;         // the content's lines that hold more than blanks
};

QByteArray uploadDigest(const QByteArray& content);
qint64 textLines(const QByteArray& content);

// In the order they were stored; none when the dictation has none or is no identifier.
QList<ReceivedUpload> receivedUploads(const DataFolder& data, const QString& id);
// Throws std::runtime_error when the line cannot be written whole.
void recordReceivedUpload(const DataFolder& data, const QString& id, const ReceivedUpload& upload);

}  // namespace devserver
