/*
 * Keeps a copy of the open document on disk, written in pauses of typing. InitAutoSave sets path
 * and interval and starts a timer whose ticks run DoAutoSave. When the application is idle, that
 * stops the timer, saves the document and then the review grids, and starts the timer again; when
 * it is busy, it tries again after kBusyRetryMs. SetSession supplies the callbacks for the grids
 * and the last keystroke. SaveNow and SaveByHand write the same copy outside the timer, and all of
 * them share the state in the editor context.
 */
#include "modAutoSave.h"

#include "EditorContext.h"
#include "editor/framer/DSOFramer.h"
#include "modQuillonMT.h"
#include "platform/com/CallDepth.h"
#include "platform/runtime/Error.h"
#include "platform/win/PrivateFiles.h"
#include "platform/win/Timers.h"
#include "platform/win/Windows.h"
#include "shared/editorutil/modDiskUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFileInfo>

#include <cerrno>
#include <optional>

using trace::Procedure;

namespace modAutoSave {

namespace {

struct State {
    std::optional<bool> started;
    qint32 interval = 0;
    QString path;
    // 0 means that no timer runs, which SaveNowIfOn takes as auto-save being off.
    win::ULONG_PTR timerId = 0;
    Session session;
    // Told that the disk is full since the last copy that was kept: she hears it once, not at
    // every pause.
    bool diskFullTold = false;
};

State& state() { return editor::editorContext().module<State>(); }

QString source(const char* operation) { return QStringLiteral("modAutoSave.") + QLatin1String(operation); }
void trace2(const char* operation, const QString& message) {
    modAppTrace::GlobalTrace(source(operation), message, TRACE_LEVEL::tlNORMALLOG);
}
QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// A callback that was not supplied answers with T's zero value, so a session without workQueueMode
// counts as mode 0.
template <class T>
T ask(const std::function<T()>& member) {
    return member ? member() : T{};
}

// Refusals that may pass by themselves: DoAutoSave retries these after kBusyRetryMs and does not
// wait a full interval.
bool busyError(qint32 number) {
    return number == kErrCallRejected || number == kErrFramerModal || number == kErrInputSyncCall;
}

// One grid save, with its trace lines around it (no after-line when it has none).
void saveGrid(const std::function<void()>& save, const QString& before, const QString& after = {}) {
    trace2("DoAutoSave", before);
    if (save) save();
    if (!after.isEmpty()) trace2("DoAutoSave", after);
}

// The mode picks the grids. Mode 1 can save two: with both interfaces at 2 and MT review enabled,
// pending reasons go first, then MT review. Modes 2 and 4 save one in either case, while modes 0
// and 3 save nothing when their conditions fail.
void saveReviewGrids() {
    const Session& s = state().session;
    constexpr qint32 v10 = 2;
    const qint32 pendingReason = ask(s.pendingReasonInterface);
    switch (ask(s.workQueueMode)) {
    case 0:
        if (pendingReason == v10)
            saveGrid(s.savePendingReasonXML,
                     QStringLiteral("In V10 Transcription mode, Started Saving Pending Reason Grid Data to XML"),
                     QStringLiteral("In V10 Transcription mode, Finished Saving Pending Reason Grid Data to XML"));
        break;
    case 1:
        if (pendingReason == v10)
            saveGrid(s.savePendingReasonXML,
                     QStringLiteral("In V10 PLM mode, Started Saving Pending Reason Grid Data to XML"),
                     QStringLiteral("In V10 PLM mode, Finished Saving Pending Reason Grid Data to XML"));
        if (ask(s.qaReviewInterface) == v10 && ask(s.enabledForMTReview))
            saveGrid(s.saveMTReviewXML,
                     QStringLiteral("In V10 MT Review PLM Mode, Started Saving MT Review Grid Data to XML"),
                     QStringLiteral("In V10 MT Review PLM Mode, Finished Saving MT Review Grid Data to XML"));
        break;
    case 2:
    case 4:
        if (ask(s.qaReviewInterface) == v10)
            saveGrid(s.saveMTReviewXML,
                     QStringLiteral("In V10 MT Review mode, Started Saving MT Review Grid Data to XML"),
                     QStringLiteral("In V10 MT Review mode, Finished Saving MT Review Grid Data to XML"));
        else
            saveGrid(s.saveQAReviewXML, QStringLiteral("In V9 QA Review mode, Saving Grid Data to XML"));
        break;
    case 3:
        if (ask(s.qaReviewInterface) == v10 && ask(s.isVersionGraded))
            saveGrid(s.saveMTReviewXML,
                     QStringLiteral("In V10 RDR mode, Started Saving MT Review Grid Data to XML"),
                     QStringLiteral("In V10 RDR mode, Finished Saving MT Review Grid Data to XML"));
        break;
    default: break;
    }
}

const QString kStillOpen = QStringLiteral("Your document is still open.  Please free some space on that disk; Ctrl+S then saves it.");

// Once until a copy is kept again; the save by Ctrl+S is told each time.
void TellDiskFull() {
    State& s = state();
    if (s.diskFullTold) return;
    // Set before the telling, so a tick arriving meanwhile would find it already told.
    s.diskFullTold = true;
    modDiskUtils::TellDiskFull(CopyFolder(), QStringLiteral("Quillon MT cannot keep its automatic copy of your document"),
                               kStillOpen);
}

}  // namespace

void SetSession(Session session) { state().session = std::move(session); }

win::ULONG_PTR TimerID() { return state().timerId; }
qint32 Interval() { return state().interval; }
QString AutoSavePath() { return state().path; }

// Under a minute starts no timer: a zero interval would save on every pass of the loop.
void InitAutoSave(const QString& sAutoSavePath, qint32 nMinutesBetweenSaves) {
    Procedure proc(editor::editorContext(), source("InitAutoSave"));
    proc.logged([&] {
        State& s = state();
        s.started = true;
        proc.step();
        // Worked out in 64 bits so that the range check sees the true product: 35791 minutes give
        // 2147460000 and fit, 35792 give 2147520000 and raise error 6.
        const qint64 interval = qint64(nMinutesBetweenSaves) * 60 * 1000;
        if (interval > std::numeric_limits<qint32>::max() || interval < std::numeric_limits<qint32>::min())
            rt::raise(6, rt::standardErrorText(6));
        if (nMinutesBetweenSaves < 1) {
            trace2("InitAutoSave", QStringLiteral("Minutes between saves: %1. No auto-save under a minute.")
                                       .arg(nMinutesBetweenSaves));
            // A later call with 0 minutes thereby also stops a timer that an earlier call started.
            DisableTimer();
            return;
        }
        // A road sets the minute shorter by the developer's test file; the minute stays the rule.
        s.interval = modAppTrace::LabTestMs(QStringLiteral("QuillonClientOptions"), QStringLiteral("AutoSaveMs"), qint32(interval));
        s.path = sAutoSavePath;
        trace2("InitAutoSave", QStringLiteral("Minutes between saves: %1. Milliseconds between saves: %2")
                                   .arg(nMinutesBetweenSaves)
                                   .arg(s.interval));
        RestartTimer(s.interval);
    });
}

void StopAutoSave() {
    Procedure proc(editor::editorContext(), source("StopAutoSave"));
    proc.logged([&] {
        // Does nothing before the first InitAutoSave, when started is still unset.
        if (state().started.value_or(false)) DisableTimer();
    });
}

void RestartTimer(qint32 lInterval) {
    Procedure proc(editor::editorContext(), source("RestartTimer"));
    proc.logged([&] {
        trace2("RestartTimer", QStringLiteral("Entering sub"));
        // At most one timer runs. Without this, the old id would be overwritten and its timer
        // would tick on with nothing left to kill it by.
        if (state().timerId) {
            trace2("RestartTimer", QStringLiteral("Disabling previous timer"));
            DisableTimer();
        }
        trace2("RestartTimer", QStringLiteral("Set timer for %1").arg(lInterval));
        proc.step();
        // Without a window, SetTimer picks a new id itself, and the ticks arrive through this
        // thread's message loop, so DoAutoSave runs on the thread that set the timer.
        state().timerId = win::SetTimer(0, 0, win::UINT(lInterval), DoAutoSave);
    });
}

void DisableTimer() {
    Procedure proc(editor::editorContext(), source("DisableTimer"));
    proc.logged([&] {
        State& s = state();
        // Makes a second call harmless; the id is set to 0 below for the same reason.
        if (!s.timerId) return;
        trace2("DisableTimer", QStringLiteral("Killing timer"));
        win::KillTimer(0, s.timerId);
        s.timerId = 0;
    });
}

// Called by Windows from the message loop, hence the scope that makes the editor's context current
// first. The timer's own arguments are not used.
void DoAutoSave(win::HWND, win::UINT, win::ULONG_PTR, win::DWORD) {
    trace::ContextScope scope(editor::editorContext());
    Procedure proc(editor::editorContext(), source("DoAutoSave"));
    try {
        if (!ApplicationIsIdle()) {
            trace2("DoAutoSave", QStringLiteral("Application busy.  Restarting timer."));
            RestartTimer(kBusyRetryMs);
            return;
        }
        trace2("DoAutoSave", QStringLiteral("Application idle.  Saving file."));
        // Off during the save, so that no tick starts a second one inside it. SaveNowIfOn sees
        // auto-save as off for that time.
        DisableTimer();
        proc.step();
        // The document goes first; if it fails, the grids are skipped until a later tick.
        SaveFile();
        proc.step();
        saveReviewGrids();
        RestartTimer(state().interval);
    } catch (const rt::Error& error) {
        proc.logged([&] {
            const QString text = proc.topLevelText(error);
            if (error.number() == rt::err::DiskFull) {
                // Restarted before the user is told, so copying is tried again at the next
                // interval even though the disk is full.
                RestartTimer(state().interval);
                modAppTrace::GlobalErrorsLog(proc.source(), text, 2);
                TellDiskFull();
            } else if (busyError(error.number())) {
                trace2("DoAutoSave", QStringLiteral("Application busy.  Restarting timer."));
                RestartTimer(kBusyRetryMs);
                modAppTrace::GlobalErrorsLog(proc.source(), text, 4);
            } else {
                RestartTimer(state().interval);
                modAppTrace::GlobalErrorsLog(proc.source(), text, 2);
            }
        });
    } catch (...) {
        proc.logged([&] {
            // Other exceptions are passed on, but the timer is set first, or auto-save would end
            // with this tick.
            RestartTimer(state().interval);
            throw;
        });
    }
}

// The copy replaces the file whole: a crash while it is written leaves the last copy.
void SaveFile() {
    Procedure proc(editor::editorContext(), source("SaveFile"));
    // Errors have to reach the caller, because DoAutoSave and SaveNow choose what to do by the
    // error number.
    proc.inner([&] {
        modQuillonMT::SetOleBusyTrap();
        proc.step();
        editor::DSOFramer* framer = modQuillonMT::Framer();
        if (!framer) rt::raise(91, rt::standardErrorText(91));
        QByteArray data;
        // The whole document is fetched into memory before the file is touched, so a refused call
        // leaves the last copy as it was.
        modQuillonMT::CallRefusable([&] {
            data = framer->Invoke(editor::DSOFramer::kDispCommand,
                                  {editor::DSOFramer::kCmdGetContents, false, QStringLiteral("Rich Text Format"), qint16(1)})
                       .toByteArray();
        });
        modQuillonMT::SetDefaultOleBusyHandler();
        proc.step();
        if (!win::replaceFileAtomically(state().path, data)) {
            // errno is read straight after the failed write, before another call can change it.
            const qint32 number = rt::fileWriteErrorNumber(errno);
            rt::raise(number, rt::standardErrorText(number) + QStringLiteral(": ") + state().path);
        }
        // Reached only once a copy is kept, so the next full disk is told anew.
        state().diskFullTold = false;
    });
}

bool SaveNowIfOn() {
    if (TimerID() == 0 || AutoSavePath().isEmpty()) return false;
    SaveFile();
    return true;
}

SavedByHand SaveNow() {
    try {
        return SaveNowIfOn() ? SavedByHand::Saved : SavedByHand::Off;
    } catch (const rt::Error& error) {
        // Only a full disk becomes a result; other errors go on to the caller.
        if (error.number() != rt::err::DiskFull) throw;
        // Keeps the next tick from telling it again; telling it now is left to the caller.
        state().diskFullTold = true;
        return SavedByHand::DiskFull;
    }
}

SavedByHand SaveByHand() {
    const SavedByHand saved = SaveNow();
    // Calls modDiskUtils directly, past the once-only TellDiskFull above, so each save by hand
    // gets its answer.
    if (saved == SavedByHand::DiskFull)
        modDiskUtils::TellDiskFull(CopyFolder(), QStringLiteral("your document could not be saved"), kStillOpen);
    return saved;
}

QString CopyFolder() { return QFileInfo(state().path).path(); }

// The tick count wraps at 2^32 (about 49.7 days), so the difference is taken modulo 2^32.
bool ApplicationIsIdle() {
    Procedure proc(editor::editorContext(), source("ApplicationIsIdle"));
    bool idle = false;
    proc.logged([&] {
        try {
            modQuillonMT::SetOleBusyTrap();
            const qint32 last = TimeOfLastKeystroke();
            // With the last key at 0xFFFFFF00 and the count now at 0x100, the unsigned difference
            // is 0x200, or 512 ms. A time of 0 means blocked or unknown and counts as not idle.
            if (last != 0) idle = quint32(win::GetTickCount() - quint32(last)) > quint32(kIdleMs);
            trace2("ApplicationIsIdle", QStringLiteral("Returning ") + boolText(idle));
            modQuillonMT::SetDefaultOleBusyHandler();
        } catch (...) {
            // The default handler must come back on this path too, or the trap would stay in place
            // after an error.
            modQuillonMT::SetDefaultOleBusyHandler();
            throw;
        }
    });
    return idle;
}

qint32 TimeOfLastKeystroke() {
    Procedure proc(editor::editorContext(), source("TimeOfLastKeystroke"));
    return proc.logged([&]() -> qint32 {
        if (ProcessBlocked()) {
            trace2("TimeOfLastKeystroke", QStringLiteral("Process blocked"));
            return 0;
        }
        return ask(state().session.timeOfLastKeystroke);
    });
}

bool ProcessBlocked() {
    Procedure proc(editor::editorContext(), source("ProcessBlocked"));
    // A box or warning up blocks nothing here: the copy is read from the document in this
    // process, which the box's loop leaves as it stands, and a crash meanwhile must not take
    // what was typed before it.
    return proc.logged([] {
        // Blocked while this thread handles a message sent from another one, or when events cannot
        // be raised and no modal loop accounts for it.
        return win::InSendMessage() || (!com::CanRaiseEventOnCurrentSTAThread() && !com::inModalLoop());
    });
}

}  // namespace modAutoSave
