/*
 * Keeps the event loop running until the window's session has closed and the state object has been
 * let go, then calls quit once. The two ends may come in either order: each records itself in the
 * shared Ending and asks quitIfOver, and the later one quits. A timer started at the session's
 * close bounds the wait. MakeState has to run before the session closes, since with no state
 * object held the close quits at once.
 */
#include "ProgramEnd.h"

#include "editor/session/EditorContext.h"
#include "shared/trace/Context.h"
#include "shared/trace/modAppTrace.h"
#include "state/core/clsStateMain.h"
#include "state/shutdown/HostedShutdown.h"

#include <QCoreApplication>
#include <QTimer>

namespace editor {

namespace {
const QString kSource = QStringLiteral("modMain.ProgramEnd");
// The state object's own bounded waits: the call's delay, the pending requests, then at
// most 16 ticks each for the servers and the editor.
static_assert(ProgramEnd::kStateEndLimitMs > QNMTState::clsStateMain::kCallShutDownDelayMs +
                                                 QNMTState::clsStateMain::kShutdownWaitLimitMs + 2 * 16 * 500,
              "kStateEndLimitMs (editor/app/ProgramEnd.h) is not longer than the state object's own waits "
              "(kCallShutDownDelayMs and kShutdownWaitLimitMs of state/core/clsStateMain.h, 16 ticks each for the servers "
              "and the editor)");
}  // namespace

// Callbacks given out hold this weakly, so one that runs after ProgramEnd is gone finds nothing
// and returns.
struct ProgramEnd::Ending {
    std::function<void()> quit;
    std::shared_ptr<StateMainLink> state;
    bool windowClosed = false;
    bool over = false;
    QTimer giveUp;

    // A null state means none was made or it has already ended. Setting over first keeps a later
    // end, such as one after the timer gave up, from quitting twice.
    void quitIfOver() {
        if (over || !windowClosed || state) return;
        over = true;
        giveUp.stop();
        quit();
    }
};

ProgramEnd::ProgramEnd(std::function<void()> quit) : m_ending(std::make_shared<Ending>()) {
    m_ending->quit = quit ? std::move(quit) : [] { QCoreApplication::exit(0); };
    m_ending->giveUp.setSingleShot(true);
    m_ending->giveUp.setInterval(kStateEndLimitMs);
    // A raw pointer, because a shared one would make Ending own itself through its own timer. The
    // timer is a member, so the callback cannot outlive it.
    QObject::connect(&m_ending->giveUp, &QTimer::timeout, [ending = m_ending.get()] {
        const trace::ContextScope scope(editorContext());
        modAppTrace::GlobalErrorsLog(kSource, QStringLiteral("The state program did not end within %1 seconds of the "
                                                             "session's end.  Not waiting anymore")
                                                  .arg(kStateEndLimitMs / 1000));
        ending->over = true;
        ending->quit();
    });
}

ProgramEnd::~ProgramEnd() { m_ending->giveUp.stop(); }

std::shared_ptr<StateMainLink> ProgramEnd::MakeState() {
    const std::weak_ptr<Ending> ending = m_ending;
    // Ending holds the link, so a strong reference here would be a cycle.
    auto link = std::make_shared<StateMainLink>([ending](QNMTState::clsStateMain& state) {
        QNMTState::HostedShutdown::Parts parts;
        parts.servers = state.ReleasedServers();
        parts.editorMainWindowUp = [ending] {
            const auto e = ending.lock();
            return e && !e->windowClosed;
        };
        // The reference goes only at the end: the shutdown timer runs in the state object.
        parts.releaseQuillonClient = [&state] { state.DestroyShutDownTimer(); };
        // Compared by address only: the end of an object that a later MakeState call has replaced
        // leaves the newer one held.
        parts.endStateObject = [ending, ended = &state] {
            const auto e = ending.lock();
            if (!e || !e->state || &e->state->state() != ended) return;
            e->state.reset();
            e->quitIfOver();
        };
        return std::make_shared<QNMTState::HostedShutdown>(std::move(parts));
    });
    m_ending->state = link;
    return link;
}

void ProgramEnd::SessionClosed(std::function<void()> closeWindow) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [ending = std::weak_ptr<Ending>(m_ending), closeWindow = std::move(closeWindow)] {
            // Queued, so the window is not destroyed inside its own call.
            if (closeWindow) closeWindow();
            const auto e = ending.lock();
            if (!e || e->windowClosed) return;
            e->windowClosed = true;
            // A state object never told to shut down has no end of its own to wait for.
            if (e->state && !e->state->ShutDownCalled()) e->state.reset();
            if (e->state) {
                const trace::ContextScope scope(editorContext());
                modAppTrace::GlobalTrace(kSource, QStringLiteral("Waiting for the state program to end"),
                                         TRACE_LEVEL::tlNORMALLOG);
                e->giveUp.start();
            }
            e->quitIfOver();
        },
        Qt::QueuedConnection);
}

bool ProgramEnd::StateHeld() const { return m_ending->state != nullptr; }

}  // namespace editor
