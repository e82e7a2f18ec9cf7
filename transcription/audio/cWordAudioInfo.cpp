/*
 * Keeps the current word's byte counts and turns the chosen speed and a percentage factor into the
 * speed for that word; a new chosen speed runs the factor calculation again before its own
 * narrower bounds apply.
 */
#include "cWordAudioInfo.h"

#include "PlayerTrace.h"
#include "platform/runtime/Convert.h"
#include "shared/trace/Procedure.h"

#include <algorithm>

void cWordAudioInfo::setAudioLengthOfCurrentWord(qint32 bytes) {
    m_length = bytes;
    m_remaining = bytes;
}

void cWordAudioInfo::setAudioSpeedFactor(double factor) {
    trace::Procedure proc(QStringLiteral("cWordAudioInfo.AudioSpeedFactor"));
    proc.logged([&] {
        m_factor = factor;
        if (factor == 0) {
            m_adjustedSpeed = m_defaultSpeed;
        } else {
            proc.step();
            // Halves round to even: 25 percent of 50 is 12.5, cut 12, leaving 38. An overflow
            // throws here, before m_adjustedSpeed changes.
            const qint16 cut = rt::CInt(factor / 100.0 * m_defaultSpeed);
            m_adjustedSpeed = std::clamp<qint32>(qint32(m_defaultSpeed) - cut, 20, 200);
        }
        modWavePlayer::PlayerTrace4(proc.source(), [&] {
            return QStringLiteral("Adjusted speed: ") + QString::number(m_adjustedSpeed) +
                   QStringLiteral(". Default speed: ") + QString::number(m_defaultSpeed) +
                   QStringLiteral(". Adjustment Factor: ") + rt::CStr(factor);
        });
    });
}

void cWordAudioInfo::setDefaultAudioSpeed(qint16 speed) {
    m_defaultSpeed = speed;
    setAudioSpeedFactor(m_factor);
    m_adjustedSpeed = std::clamp<qint16>(m_adjustedSpeed, 50, 200);
}
