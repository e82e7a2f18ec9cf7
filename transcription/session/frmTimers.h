#pragma once
// frmTimers: the library's hidden timer form, one for every session of the library,
// made on first use. tmrMoves (150 ms) is lent to the highlight as its fast-motion
// timer; ResetTimer (50 ms) retries a play that came while the player was stopping.
#include "platform/forms/TimerControl.h"
#include "transcription/highlight/MovesTimer.h"

#include <memory>

class cQuillon;

class frmTimers {
public:
    frmTimers();
    // The loaded form, loading it when it is not.
    static frmTimers& form();
    // Form_Unload: drops the session, and the next use loads a fresh form.
    static void unload();

    void Init(const std::shared_ptr<cQuillon>& objQuillon) { m_objQuillon = objQuillon; }
    const std::shared_ptr<MovesTimer>& tmrMoves() const { return m_tmrMoves; }
    forms::TimerControl& ResetTimer() { return m_resetTimer; }

private:
    void ResetTimer_Timer();

    std::weak_ptr<cQuillon> m_objQuillon;
    std::shared_ptr<MovesTimer> m_tmrMoves = std::make_shared<MovesTimer>();
    forms::TimerControl m_resetTimer;
};
