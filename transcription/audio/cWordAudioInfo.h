#pragma once
// The current word's audio: its length and what is left of it to read, and the speed the
// converter gets for it, worked out from the chosen speed and the word's speed factor.
#include <QtGlobal>

class cWordAudioInfo {
public:
    qint32 AudioLengthOfCurrentWord() const { return m_length; }
    // Also restarts what is left of the word.
    void setAudioLengthOfCurrentWord(qint32 bytes);
    qint32 AudioRemainingInCurrentWord() const { return m_remaining; }
    void setAudioRemainingInCurrentWord(qint32 bytes) { m_remaining = bytes; }
    qint16 DefaultAudioSpeed() const { return m_defaultSpeed; }
    // Applies the stored factor again, then keeps the result within 50 to 200.
    void setDefaultAudioSpeed(qint16 speed);
    qint16 AdjustedAudioSpeed() const { return m_adjustedSpeed; }
    void setAdjustedAudioSpeed(qint16 speed) { m_adjustedSpeed = speed; }
    double AudioSpeedFactor() const { return m_factor; }
    // The chosen speed less the factor in percent of it, within 20 to 200.
    void setAudioSpeedFactor(double factor);

private:
    qint32 m_length = 0;
    qint32 m_remaining = 0;
    qint16 m_defaultSpeed = 0;
    qint16 m_adjustedSpeed = 0;
    double m_factor = 0;
};
