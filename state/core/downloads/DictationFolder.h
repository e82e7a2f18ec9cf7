#pragma once
// The files of one dictation in a folder: "Local_<id>." and any extension, matched without
// regard to case. Only a decimal id names files: anything else could reach outside the folder.
#include "platform/runtime/Strings.h"

#include <QDir>
#include <QFileInfoList>
#include <QString>

namespace QNMTState {

inline bool bfnIsDictationID(const QString& sID) { return rt::IsDecimalDigits(sID); }

inline QFileInfoList filesOfDictation(const QString& folder, const QString& id) {
    if (!bfnIsDictationID(id)) return {};
    return QDir(folder).entryInfoList({QStringLiteral("Local_") + id + QStringLiteral(".*")}, QDir::Files | QDir::Hidden,
                                      QDir::Name | QDir::IgnoreCase);
}

// Renames the earlier files of a number in a saves folder "Local_<id> (saved <stamp>).<ext>",
// one stamp for them all, so that what comes next under the plain names replaces nothing.
void setAsideEarlierFiles(const QString& source, const QString& folder, const QString& id, const QFileInfoList& earlier);

}  // namespace QNMTState
