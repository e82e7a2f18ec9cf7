// Playback speed and volume, and the speed a dictation starts with.
#include "cQuillon.h"

#include "SessionTrace.h"

#include "platform/runtime/Convert.h"
#include "shared/trace/modAppTrace.h"
#include "transcription/audio/modWavePlayer.h"

#include <QFile>

using session::procedure;

namespace {
// Both ends are included: 50 and 200 pass, 49 and 201 do not.
bool validSpeed(qint32 speed) { return speed >= 50 && speed <= 200; }

// The first item of a text file: up to the first comma or line end, blanks trimmed.
QString firstItem(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) rt::raise(rt::err::PathFileAccessError);
    const QByteArray text = file.readAll();
    if (text.isEmpty()) rt::raise(rt::err::InputPastEndOfFile);
    // The scan stops at the first separator, so "120,5" gives "120" and a file that begins with a
    // comma gives an empty item. An empty file does not get this far, because it has already
    // raised an error.
    qsizetype end = 0;
    while (end < text.size() && text[end] != ',' && text[end] != '\r' && text[end] != '\n') ++end;
    return QString::fromLatin1(text.left(end)).trimmed();
}
}  // namespace

// A valid speed in the aux file wins over the previous one. With a previous speed of 80, an aux
// item of 120 gives 120, -1 gives 80, a word such as fast gives 80 with a log entry, and 250 gives
// 100 with a log entry.
qint16 cQuillon::nfnRetrieveInitialAudioSpeed() {
    auto proc = procedure(QStringLiteral("nfnRetrieveInitialAudioSpeed"));
    qint16 result = m_nPreviousAudioSpeed;
    proc.logged([&] {
        proc.step();
        if (!validSpeed(m_nPreviousAudioSpeed)) {
            session::logError(proc.source(), QStringLiteral("m_nPreviousAudioSpeed uninitialized.  Set to 100."), 2);
            // The replacement goes into the member too, so later calls start from a valid previous
            // speed.
            m_nPreviousAudioSpeed = 100;
        }
        // Set before the aux file is read, so an early return below keeps this speed unless it
        // assigns another.
        result = m_nPreviousAudioSpeed;
        const QString aux = modWavePlayer::DictationPath() + QStringLiteral("/") + sfnDictationFile(QStringLiteral("aux"));
        if (QFile::exists(aux)) {
            proc.step();
            const QString item = firstItem(aux);
            if (!rt::IsNumeric(item)) {
                session::logError(proc.source(), QStringLiteral("Nonnumeric audio speed value in aux file: ") + item, 2);
                return;
            }
            const qint16 speed = rt::CInt(item);
            if (speed != -1) {
                if (!validSpeed(speed)) {
                    session::logError(proc.source(), QStringLiteral("Illegal audio speed downloaded in aux file: ") + item, 2);
                    result = 100;
                    return;
                }
                result = speed;
            }
        }
        session::trace2(proc.source(), QStringLiteral("Initial audio speed for ") + modWavePlayer::DictationName() +
                                           QStringLiteral(": ") + QString::number(result));
    });
    return result;
}

void cQuillon::setAudioSpeed(qint16 percent) {
    auto proc = procedure(QStringLiteral("AudioSpeed"));
    proc.inner([&] {
        proc.step();
        // Stored before the player is called, so the member holds the new speed even if that call
        // raises.
        m_nAudioSpeed = percent;
        modWavePlayer::SetAudioSpeed(percent);
    });
}

void cQuillon::setAudioVolume(qint16 percent) {
    auto proc = procedure(QStringLiteral("AudioVolume"));
    proc.inner([&] {
        proc.step();
        m_nAudioVolume = percent;
        modWavePlayer::SetAudioVolume(percent);
    });
}

void cQuillon::ForceNormalSpeed(bool bForce) {
    auto proc = procedure(QStringLiteral("ForceNormalSpeed"));
    proc.inner([&] { proc.step(); modWavePlayer::ForceNormalSpeed(bForce); });
}
