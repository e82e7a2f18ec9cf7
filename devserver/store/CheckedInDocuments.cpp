#include "CheckedInDocuments.h"

#include <QDir>
#include <QStringList>

namespace devserver {
namespace {

const QString kRtf = QStringLiteral(".rtf"), kMarkup = QStringLiteral(".Markup.RTF");

QString folderOf(const DataFolder& data, const QString& id, const char* kind) {
    return data.path(QStringLiteral("queue/%1/%2").arg(id, QLatin1String(kind)));
}

QString partName(const QString& id, const QString& extension) { return QStringLiteral("Local_") + id + extension; }

// The held folder stays for the next hold, which would otherwise make it again: emptied of
// its documents, it holds none.
void removeHeld(const QString& held, const QStringList& parts) {
    for (const QString& part : parts) QFile::remove(held + u'/' + part);
}

// The parts a download of the type takes, the first found served: the review's retrieval
// shows the markup, the others the document, each the other one where it is all there is.
QStringList servedParts(int fileType) {
    switch (fileType) {
    case 6: case 7: return {kRtf, kMarkup};
    case 9: return {kMarkup, kRtf};
    case 11: return {kRtf};
    case 13: return {kMarkup};
    default: return {};
    }
}

}  // namespace

bool isCheckedInPart(const QString& extension) { return extension == kRtf || extension == kMarkup; }

void holdUploadedDocument(const DataFolder& data, const QString& id, const QString& extension, const QByteArray& content) {
    if (!DataFolder::isIdentifier(id) || !isCheckedInPart(extension)) throw std::invalid_argument("not a document of a dictation");
    DataFolder::writePrivateFile(folderOf(data, id, "held") + u'/' + partName(id, extension), content);
}

bool hasHeldDocuments(const DataFolder& data, const QString& id) {
    return DataFolder::isIdentifier(id) && !QDir(folderOf(data, id, "held")).entryList(QDir::Files).isEmpty();
}

void checkInHeldDocuments(const DataFolder& data, const QString& id, HeldDocuments kind) {
    if (!DataFolder::isIdentifier(id)) return;
    const QString held = folderOf(data, id, "held");
    const QStringList parts = QDir(held).entryList(QDir::Files);
    if (parts.isEmpty()) return;
    const QString checkedIn = folderOf(data, id, "checkedIn");
    // A review that brings its markup alone leaves the rich text checked in before it the
    // transcript, which the download of the rich text's own type still serves; any check-in
    // that brings a rich text makes that the one.
    const QString rtf = partName(id, kRtf), transcript = folderOf(data, id, "transcript") + u'/' + rtf;
    if (kind == HeldDocuments::Review && !parts.contains(rtf)) {
        if (const auto earlier = data.file(QStringLiteral("queue/%1/checkedIn/%2").arg(id, rtf)))
            DataFolder::writePrivateFile(transcript, *earlier);
    } else {
        QFile::remove(transcript);
    }
    // The parts of an earlier check-in that this one did not bring go: served with the new
    // ones, they would stand for a document that no longer is.
    for (const QString& old : QDir(checkedIn).entryList(QDir::Files))
        if (!parts.contains(old)) QFile::remove(checkedIn + u'/' + old);
    for (const QString& part : parts)
        DataFolder::writePrivateFile(checkedIn + u'/' + part, data.file(QStringLiteral("queue/%1/held/%2").arg(id, part)).value_or(QByteArray()));
    removeHeld(held, parts);
}

void dropHeldDocuments(const DataFolder& data, const QString& id) {
    if (!DataFolder::isIdentifier(id)) return;
    const QString held = folderOf(data, id, "held");
    removeHeld(held, QDir(held).entryList(QDir::Files));
}

DataFolder::ServedFile checkedInDocument(const DataFolder& data, const QString& id, int fileType) {
    if (!DataFolder::isIdentifier(id)) return {};
    for (const QString& extension : servedParts(fileType))
        if (auto stored = data.serveFile(QStringLiteral("queue/%1/checkedIn/%2").arg(id, partName(id, extension)))) return stored;
    if (fileType == 11) return data.serveFile(QStringLiteral("queue/%1/transcript/%2").arg(id, partName(id, kRtf)));
    return {};
}

}  // namespace devserver
