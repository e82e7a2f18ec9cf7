#pragma once
// Milliseconds of audio as whole minutes (two digits at least), ":" and the seconds within
// the minute: 61500 is "01:01", past two hours "125:40". The main window's split label and
// the audio progress panel both show audio times this way.
#include "platform/runtime/Format.h"

#include <QString>
#include <QtGlobal>

namespace editor {

inline QString sfnAudioInMinutesAndSeconds(qint32 lMilliseconds) {
    const qint32 seconds = lMilliseconds / 1000;
    return rt::Format(seconds / 60, QStringLiteral("00")) + QLatin1Char(':') + rt::Format(seconds % 60, QStringLiteral("00"));
}

}  // namespace editor
