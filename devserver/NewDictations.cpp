/*
 * Picks identifiers for new dictations and fills them, either with a bare audio header or from an
 * existing dictation. copyDictation() takes its identifier from nextDictationID() and adds the
 * record before attaching files to it.
 */
#include "NewDictations.h"

#include <QDir>
#include <algorithm>

namespace devserver {

QString nextDictationID(const DataFolder& data) {
    qint64 next = 1000;
    // Identifiers 1003 and 1007 give 1008; one that is not a number converts to 0 and has no
    // effect.
    for (const QString& id : data.dictations()) next = std::max(next, id.toLongLong() + 1);
    return QString::number(next);
}

QByteArray emptyAudio() {
    QByteArray header = "NIST_1A\n   1024\nsample_count -i 0\nsample_rate -i 8000\nchannel_count -i 1\n"
                        "sample_n_bytes -i 1\nsample_coding -s6 mu-law\nsample_byte_format -s1 1\nend_head\n";
    // Padded to the size stated in the header's second line.
    return header.leftJustified(1024, ' ');
}

QString copyDictation(DataFolder& data, const QString& from, const QList<std::pair<QString, QString>>& changed) {
    const QString id = nextDictationID(data);
    data.addDictation(id, data.dictationValues(from));
    data.setDictationValues(id, changed);
    const QString prefix = QStringLiteral("Local_") + from;
    // Only the part after the prefix is passed on: Local_1004.wav gives ".wav".
    for (const QString& name : QDir(data.path("queue/" + from)).entryList({prefix + QStringLiteral(".*")}, QDir::Files))
        if (const auto content = data.file("queue/" + from + "/" + name)) data.addDictationFile(id, name.mid(prefix.size()), *content);
    if (const auto header = data.file("queue/" + from + "/header.xml")) data.setDictationText(id, "header.xml", *header);
    return id;
}

}  // namespace devserver
