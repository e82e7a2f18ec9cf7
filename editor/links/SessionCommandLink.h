#pragma once
// The transcription session of the loaded dictation (cQuillon) as the main window's pause
// and inactivity count call it. It holds the session weakly: a closed document's session
// goes when the add-in drops it, and a call after that meets error 91.
#include "transcription/session/cQuillon.h"
#include "platform/runtime/Error.h"
// Last: it names its own work-queue mode type in this namespace.
#include "editor/commands/CommandTargets.h"

#include <memory>

namespace editor {

class SessionCommandLink : public TranscriptionSession {
public:
    void Bind(const std::shared_ptr<::cQuillon>& session) { m_session = session; }

    bool CanBePaused() override { return session()->CanBePaused(); }
    void PauseState() override { session()->PauseState(); }
    void ResumeState() override { session()->ResumeState(); }
    qint32 TimeOfLastKeystroke() override { return session()->TimeOfLastKeystroke(); }

private:
    // Held for the one call only.
    std::shared_ptr<::cQuillon> session() const {
        auto held = m_session.lock();
        if (!held) rt::raise(91, rt::standardErrorText(91));
        return held;
    }
    std::weak_ptr<::cQuillon> m_session;
};

}  // namespace editor
