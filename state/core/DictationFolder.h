#pragma once
// The files of one dictation in a folder: "Local_<id>." and any extension, matched without
// regard to case. Only a decimal id names files: anything else could reach outside the folder.
#include <QDir>
#include <QFileInfoList>
#include <QString>

namespace QNMTState {

inline bool bfnIsDictationID(const QString& sID) {
    if (sID.isEmpty()) return false;
    for (const QChar c : sID)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

inline QFileInfoList filesOfDictation(const QString& folder, const QString& id) {
    if (!bfnIsDictationID(id)) return {};
    return QDir(folder).entryInfoList({QStringLiteral("Local_") + id + QStringLiteral(".*")}, QDir::Files | QDir::Hidden,
                                      QDir::Name | QDir::IgnoreCase);
}

}  // namespace QNMTState
