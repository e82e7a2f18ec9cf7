/*
 * Makes new dictations as copies of others, in two steps. StagedCopy first gathers the record
 * values and files in a temporary folder outside the queue, then place() picks the number, renames
 * the folder into the queue, renames its files to that number and writes the record. Until place()
 * has moved it, the temporary folder is removed with the StagedCopy, so a copy that fails while
 * being staged leaves the queue untouched.
 */
#include "NewDictations.h"

#include "OwnRecordValues.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <stdexcept>
#include <algorithm>

namespace devserver {

// One past the last, but at least 1000: after 1041 comes 1042, while an empty queue or a last of
// 12 gives 1000. The number is not reserved, so no other dictation may be made between this call
// and the adding of its record.
QString nextDictationID(const DataFolder& data) {
    const std::optional<QString> last = data.lastDictation();
    return QString::number(std::max<qint64>(1000, last ? last->toLongLong() + 1 : 0));
}

QByteArray emptyAudio() {
    QByteArray header = "NIST_1A\n   1024\nsample_count -i 0\nsample_rate -i 8000\nchannel_count -i 1\n"
                        "sample_n_bytes -i 1\nsample_coding -s6 mu-law\nsample_byte_format -s1 1\nend_head\n";
    // Padded with spaces to the 1024 bytes that the header's second line declares, where the
    // samples would begin.
    return header.leftJustified(1024, ' ');
}

QByteArray audioOffsets(const QString& start, const QString& end) {
    return "<InfoResponse><audioStart>" + start.toUtf8() + "</audioStart><audioEnd>" + end.toUtf8() +
           "</audioEnd></InfoResponse>\n";
}

QList<std::pair<QString, QByteArray>> newAudioCompanions() {
    return {{QStringLiteral(".aux"), "-1\n"}, {QStringLiteral(".off"), audioOffsets(QStringLiteral("0"), QStringLiteral("0"))}};
}

StagedCopy::StagedCopy(const DataFolder& data, const QString& from, CopyOf copy)
    : m_from(from), m_folder(std::make_unique<QTemporaryDir>(data.stagingPath() + QStringLiteral("/copy-XXXXXX"))) {
    // Who made, sent or reviewed the original, and its state, are not the copy's own.
    const bool newWork = copy == CopyOf::NewWork;
    for (const auto& value : data.dictationValues(from))
        if (!isOwnRecordValue(value.first) && !(newWork && isProgressRecordValue(value.first))) m_values.append(value);
    if (!m_folder->isValid()) throw std::runtime_error(DataFolder::cannotStore(data.stagingPath() + QStringLiteral("/copy")));
    const QString source = data.path("queue/" + from);
    // New work takes the .pcm alone, as its .aux and .off are written afresh below; any other copy
    // takes every file named for the original.
    const QString files = QStringLiteral("Local_") + from + (newWork ? QStringLiteral(".pcm") : QStringLiteral(".*"));
    for (const QString& name : QDir(source).entryList({files}, QDir::Files)) {
        QFile file(source + u'/' + name);
        // A file that can't be opened is left out, and the copy goes on without it.
        if (!file.open(QIODevice::ReadOnly)) continue;
        DataFolder::copyPrivately(file.handle(), 0, file.size(), m_folder->filePath(name));
    }
    if (newWork)
        for (const auto& [extension, content] : newAudioCompanions())
            DataFolder::writePrivateFile(m_folder->filePath(QStringLiteral("Local_") + from + extension), content);
    if (const auto header = newWork ? std::nullopt : data.file("queue/" + from + "/header.xml"))
        DataFolder::writePrivateFile(m_folder->filePath(QStringLiteral("header.xml")), *header);
}

QString StagedCopy::place(DataFolder& data, const QList<std::pair<QString, QString>>& changed) {
    const QString id = nextDictationID(data);
    const QString folder = data.path("queue/" + id);
    // Moves the whole folder in one step, which needs the staging folder and the queue on the same
    // file system.
    if (::rename(QFile::encodeName(m_folder->path()).constData(), QFile::encodeName(folder).constData()) != 0)
        throw std::runtime_error(DataFolder::cannotStore(folder));
    const QString prefix = QStringLiteral("Local_") + m_from;
    // Only the number in the name changes: from 1041 to 1042 the prefix "Local_1041" is 10
    // characters, so "Local_1041.pcm" keeps ".pcm" and becomes "Local_1042.pcm". The header.xml
    // doesn't match and keeps its name.
    for (const QString& name : QDir(folder).entryList({prefix + QStringLiteral(".*")}, QDir::Files))
        if (!QFile::rename(folder + u'/' + name, folder + QStringLiteral("/Local_") + id + name.mid(prefix.size())))
            throw std::runtime_error(DataFolder::cannotStore(folder + u'/' + name));
    // The record last: the dictation is in the queue once it has one.
    data.addDictation(id, m_values);
    // Applied after the copied values, so the caller's changes come on top of them.
    data.setDictationValues(id, changed);
    return id;
}

QString copyDictation(DataFolder& data, const QString& from, CopyOf copy, const QList<std::pair<QString, QString>>& changed) {
    return StagedCopy(data, from, copy).place(data, changed);
}

}  // namespace devserver
