// The edit window's keyboard hook: set at set-up for this session, released at clean-up,
// told about gray sections; its message window carries the trapped keys out.
#include "cQuillon.h"

#include "SessionDocument.h"
#include "SessionTrace.h"

#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "transcription/audio/modWavePlayer.h"
#include "transcription/edithook/modWordEditWindowHook.h"
#include "transcription/windows/TranscriptionContext.h"
#include "transcription/windows/cQNWindows.h"

using session::procedure;

namespace {
// The hook's view of the session, held weakly: the hook never keeps a released session.
class HookedSession : public modWordEditWindowHook::EditHookSession {
public:
    explicit HookedSession(std::weak_ptr<cQuillon> session) : m_session(std::move(session)) {}
    win::HWND HWndContainer() override { return win::HWND(live()->HWndContainer()); }
    WorkQueueModeType WorkQueueMode() override { return live()->WorkQueueMode(); }
    cQNWindows& WordWindows() override { return session::need(live()->WordWindows()); }
    std::shared_ptr<word::Document> WordDocument() override { return live()->WordDoc(); }

private:
    // A released session raises the runtime's error 91, as any call on a missing object.
    std::shared_ptr<cQuillon> live() const {
        std::shared_ptr<cQuillon> session = m_session.lock();
        session::need(session);
        return session;
    }
    std::weak_ptr<cQuillon> m_session;
};
}  // namespace

void cQuillon::setHook() {
    auto& windows = session::need(m_objWordWindows);
    const win::HWND edit = windows.EditWindowHandle();
    const win::HANDLE instance = win::IsWindow(edit) ? win::HANDLE(win::GetWindowLong(edit, win::GWL_HINSTANCE)) : 0;
    modWordEditWindowHook::SetHook(edit, std::make_shared<HookedSession>(weak_from_this()), instance, m_bLogHooks,
                                   m_bTrapDeletes, m_bLogKeystrokes, true);
}

void cQuillon::ReleaseHook() {
    auto proc = procedure(QStringLiteral("ReleaseHook"));
    proc.inner([&] {
        session::trace2(proc.source(), QStringLiteral("Entering sub."));
        proc.step();
        modWordEditWindowHook::UnsetHook();
    });
}

// The hook is the library's, whichever component asks: the editor's auto-save asks for the
// last keystroke from its own.
void cQuillon::SetGraySectionStatus(bool bInSection) {
    const trace::ContextScope library(transcription::libraryContext());
    modWordEditWindowHook::SetGraySectionStatus(bInSection);
}
void cQuillon::SetStopKeyboardInput(bool bStop) {
    const trace::ContextScope library(transcription::libraryContext());
    modWordEditWindowHook::SetStopKeyboardInput(bStop);
}
qint32 cQuillon::TimeOfLastKeystroke() const {
    const trace::ContextScope library(transcription::libraryContext());
    return modWordEditWindowHook::TimeOfLastKeystroke();
}
