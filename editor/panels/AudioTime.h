#pragma once
// Milliseconds of audio as whole minutes (two digits at least), ":" and the seconds within
// the minute: 125000 is "02:05", past two hours "125:40".
#include <QString>
#include <QtGlobal>

namespace editor::panels {

inline QString sfnAudioInMinutesAndSeconds(qint32 lMilliseconds) {
    return QStringLiteral("%1:%2")
        .arg(lMilliseconds / 60000, 2, 10, QLatin1Char('0'))
        .arg((lMilliseconds / 1000) % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace editor::panels
