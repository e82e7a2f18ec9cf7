#pragma once
// The session's fast-motion timer: 150 ms, disabled at load. Its ticks go to the highlight
// object that bound it last; an object that goes away unbinds itself.
#include "platform/forms/TimerControl.h"
#include "transcription/audio/WavePlayer.h"
#include "transcription/audio/modWavePlayer.h"

#include <functional>
#include <memory>

class MovesTimer {
public:
    MovesTimer() : m_control([this] { if (m_tick) m_tick(); }) { m_control.SetInterval(150); }
    forms::TimerControl& control() { return m_control; }
    void bind(const void* owner, std::function<void()> tick) {
        m_owner = owner;
        m_tick = std::move(tick);
    }
    void unbind(const void* owner) {
        if (m_owner != owner) return;
        m_owner = nullptr;
        m_tick = nullptr;
        m_control.SetEnabled(false);
    }

private:
    forms::TimerControl m_control;
    const void* m_owner = nullptr;
    std::function<void()> m_tick;
};

// What the fast motion needs of the wave player: its read position in bytes and a seek.
class HighlightPlayer {
public:
    virtual ~HighlightPlayer() = default;
    virtual qint32 CurOffset() = 0;
    virtual void SetOffset(qint32 lOffset) = 0;
};

// The wave player's position as the fast motion reads and sets it.
class WavePlayerPosition : public HighlightPlayer {
public:
    explicit WavePlayerPosition(std::shared_ptr<WavePlayer> player) : m_player(std::move(player)) {}
    qint32 CurOffset() override { return modWavePlayer::CurOffset(); }
    void SetOffset(qint32 lOffset) override { m_player->SetOffset(lOffset); }

private:
    std::shared_ptr<WavePlayer> m_player;
};
