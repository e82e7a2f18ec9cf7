#pragma once
// A dictation identifier that names a file: one or more digits, so a path built from one
// (server data, a record's field) stays inside its folder.
#include <QString>

namespace modQuillonClientUtils {

inline bool IsDictationID(const QString& sID) {
    if (sID.isEmpty()) return false;
    for (const QChar c : sID)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

}  // namespace modQuillonClientUtils
