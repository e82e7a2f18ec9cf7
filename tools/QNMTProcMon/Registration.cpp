/*
 * Fills the table of wait handles that the wait loop waits on. A registration message reaches
 * NewWindowProc, which turns it into a slot; AddQNMTWait then has the process opened, its handle
 * stored and its id recorded. The command line has to be assigned before InitWatchArray, because
 * watcher mode decides the size of the table, and the table has to exist before a handle is added.
 * In watcher mode SetWndProc itself adds the single process and waits on it. The state is shared
 * through watchState(), and a registration also reads and resets the crash flags of dumpState().
 */
#include "Registration.h"

#include "CrashDumps.h"
#include "WaitLoop.h"
#include "platform/win/IniFiles.h"
#include "platform/win/Processes.h"
#include "platform/win/Windows.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "shared/trace/ModuleState.h"
#include "shared/trace/Context.h"
#include "components/NorvaneDbg/modDebugger.h"

#include <cerrno>
#include <csignal>

namespace modProcMonWndProc {

using trace::Procedure;

namespace {
// The SYNCHRONIZE access right, which a wait on a process handle needs.
constexpr win::DWORD kSynchronize = 0x00100000;
}  // namespace

WatchState& watchState() {
    static WatchState s;
    return s;
}

void Init() {
    Procedure proc(QStringLiteral("modProcMonWndProc.Init"));
    proc.logged([&] {
        // Dumps left by an earlier session become known here, so they are not reported as crashes
        // of this one.
        InitializeDumpList();
        auto& dumps = dumpState();
        dumps.m_bIsWinwordCrash = dumps.m_bCrashDetected = dumps.m_bCrashMessageShown = false;
        watchState().m_lLastIndex = 0;
    });
}

bool SetWndProc(win::HWND hWnd) {
    Procedure proc(QStringLiteral("modProcMonWndProc.SetWndProc"));
    return proc.logged([&] {
        auto& s = watchState();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Entering sub.  m_bWatcher = ") +
                                                    (s.m_bWatcher ? QStringLiteral("True") : QStringLiteral("False")));
        // A stop flag left set would make WatchMonitor return at once and runWait leave before its
        // first wait.
        waitState().m_bStopWait = false;
        if (!win::IsWindow(hWnd)) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("SetWindowLong failed.  LastError = ") +
                                                            QString::number(win::error::INVALID_WINDOW_HANDLE), 2);
            return false;
        }
        // The new procedure needs the old one, which is known only when SetWindowProc returns. The
        // shared pointer is captured empty, filled by the assignment, and kept alive by the lambda
        // after this function has returned.
        auto previous = std::make_shared<win::WNDPROC>();
        *previous = win::SetWindowProc(hWnd, [previous](win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
            return NewWindowProc(w, m, wp, lp, [previous](win::HWND w2, win::UINT m2, win::WPARAM wp2, win::LPARAM lp2) {
                return win::CallWindowProc(*previous, w2, m2, wp2, lp2);
            });
        });
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("WndProc for ") + QString::number(hWnd, 16).toUpper() +
                                                    QStringLiteral(": the window's own procedure"));
        if (s.m_bWatcher) {
            proc.step();
            // Slot 1 is the one WatchMonitor waits on, and the last of the two slots
            // InitWatchArray makes for a watcher.
            if (!AddWatchHandle(1, s.m_lMonitorPID)) {
                modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to get handle to monitor process"), 2);
                // Signal 0 sends nothing and only tests the process: ESRCH means there is none,
                // while another error means it exists but is out of reach. Ids of 0 or less are
                // sorted out first, because kill takes them as process groups.
                toolkit::tellFailure(QStringLiteral("QNMTProcMon"),
                                     QStringLiteral("the process %1 to watch %2").arg(s.m_lMonitorPID)
                                         .arg(s.m_lMonitorPID <= 0 || (::kill(pid_t(s.m_lMonitorPID), 0) != 0 && errno == ESRCH)
                                                  ? QStringLiteral("does not exist")
                                                  : QStringLiteral("cannot be watched by this user")));
                return false;
            }
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Starting watch of monitor"));
            // This blocks until the watch is over, so in watcher mode the function returns true
            // only after that.
            WatchMonitor();
        }
        return true;
    });
}

void LogRefusedSender(win::DWORD processId, qint64 userId) {
    Procedure proc(QStringLiteral("modProcMonWndProc.LogRefusedSender"));
    proc.logged([&] {
        modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Registration refused: process ") +
                                                        QString::number(processId) + QStringLiteral(" of user ") +
                                                        QString::number(userId) + QStringLiteral(" is not of this user"));
    });
}

void AssignCommandlineParm(const QString& sName, const QString& sValue) {
    Procedure proc(QStringLiteral("modProcMonWndProc.AssignCommandlineParm"));
    proc.logged([&] {
        // Names match in any case, and an unknown name is ignored.
        const QString key = sName.toUpper();
        auto& s = watchState();
        if (key == QLatin1String("LOGROOT")) {
            s.m_sLogRoot = sValue;
            SetupLogVars();
        } else if (key == QLatin1String("SHUTDOWNEVENTNAME")) {
            s.m_sShutDownEventName = sValue;
        } else if (key == QLatin1String("PID")) {
            s.m_bWatcher = true;
            // Text that is no number gives 0, and watcher mode is on all the same; SetWndProc then
            // deals with process 0.
            s.m_lMonitorPID = sValue.toInt();
        }
    });
}

// Must run after m_sLogRoot is set: a root of "Mon" gives Logs/Mon.log and Logs/MonSummary.log.
// The folder is only named here, not made.
void SetupLogVars() {
    auto& logs = trace::current().appTrace();
    logs.logFolder = modAppTrace::AppPath() + QStringLiteral("/Logs");
    logs.detailLogPath = logs.logFolder + QLatin1Char('/') + watchState().m_sLogRoot + QStringLiteral(".log");
    logs.summaryLogPath = logs.logFolder + QLatin1Char('/') + watchState().m_sLogRoot + QStringLiteral("Summary.log");
    logs.traceLevel = 3;
}

void InitWatchArray() {
    auto& s = watchState();
    s.m_lMaxProcessIndex = 10;
    // Slots 0 to 10 are for processes, and the 3 after them leave room for the wait loop's
    // shutdown event, folder watch and restart event: 10 + 4 = 14. The old table is dropped
    // without closing its handles, so this belongs before the first registration.
    s.m_hWaitHandles = QVector<win::HANDLE>(s.m_bWatcher ? 2 : s.m_lMaxProcessIndex + 4, 0);
}

// The order of the names is the slot numbering, so index 8 must stay the editor and index 10 the
// template chooser. The name is also the key under which a process id is recorded and later read
// back. A slot outside the table gives a null string.
QString ProcessName(qint32 lSlot) {
    static const char* const names[] = {"Winword",    "QNMTStateExe", "RequestBroker1", "RequestBroker2",
                                        "RequestBroker3", "IdleWatch1", "IdleWatch2",   "IdleWatch3",
                                        "QuillonMT",  "QNMTLogger",   "QNMTTemplate",   "PartnerProcMon"};
    return lSlot >= 0 && lSlot < qint32(std::size(names)) ? QLatin1String(names[lSlot]) : QString();
}

// Slot 0 is the word processor, whose end after a crash is answered by a restart instead of a
// shutdown.
bool ProcMonMessage(qint32 lSlot) { return lSlot == 0; }

win::HANDLE AddWatchHandle(qint32 lSlot, qint32 lProcessId) {
    Procedure proc(QStringLiteral("modProcMonWndProc.AddWatchHandle"));
    return proc.logged([&]() -> win::HANDLE {
        auto& s = watchState();
        // The platform opens only this user's processes: a registration naming another
        // user's process is refused here and logged by the caller.
        const win::HANDLE handle = win::OpenProcess(kSynchronize, false, win::DWORD(lProcessId));
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("ProcessHandle for ") + QString::number(lProcessId) +
                                                    QStringLiteral(": ") + QString::number(quint64(handle)));
        if (!handle) {
            if (win::GetLastError() == win::error::ACCESS_DENIED)
                modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Registration refused: process ") +
                                                                QString::number(lProcessId) +
                                                                QStringLiteral(" belongs to another user"));
            return 0;
        }
        proc.step();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Adding handle to index ") + QString::number(lSlot));
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Ubound = ") + QString::number(s.m_hWaitHandles.size() - 1));
        // A dump naming Winword has been seen, so this registration is taken as that of the
        // restarted word processor. The flag is cleared at once, which makes the next registration
        // an ordinary one.
        const bool replacing = dumpState().m_bIsWinwordCrash;
        if (replacing) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Replacing crashed Word handle"));
            dumpState().m_bIsWinwordCrash = false;
        }
        // Before InitWatchArray the table is empty and every slot raises here; in watcher mode
        // only 0 and 1 pass.
        if (lSlot < 0 || lSlot >= s.m_hWaitHandles.size()) rt::raise(rt::err::SubscriptOutOfRange);
        // Has to come before the store: if the chooser's slot was given up, index 10 may hold one
        // of the wait loop's own objects, which the store would overwrite.
        if (lSlot == kTemplateSlot) MakeRoomForTemplateChooser();
        s.m_hWaitHandles[lSlot] = handle;
        if (replacing) {
            // A fresh baseline makes the crash's dump a known one, so the next folder change does
            // not report it again.
            InitializeDumpList();
            // If a wait is already running, this only lets the new handle join it; otherwise it
            // starts one and blocks for as long as that lasts.
            if (s.startWait) s.startWait();
        }
        return handle;
    });
}

bool AddQNMTWait(qint32 lSlot, qint32 lProcessId, bool bLogIt) {
    Procedure proc(QStringLiteral("modProcMonWndProc.AddQNMTWait"));
    return proc.logged([&] {
        if (!AddWatchHandle(lSlot, lProcessId)) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Invalid handle value for ") + ProcessName(lSlot));
            return false;
        }
        if (bLogIt) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Added wait for index ") + QString::number(lSlot) +
                                                        QStringLiteral(": ") + ProcessName(lSlot));
            // HandleProcessTermination reads the id recorded for slot 0 back when it asks the
            // editor to restart the word processor.
            LogProcessID(lSlot, lProcessId);
        }
        return true;
    });
}

void LogProcessID(qint32 lSlot, qint32 lProcessId) {
    Procedure proc(QStringLiteral("modProcMonWndProc.LogProcessID"));
    proc.logged([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Logging ") + ProcessName(lSlot));
        modDebugger::RecordProcessID(ProcessName(lSlot), lProcessId);
    });
}

win::LRESULT NewWindowProc(win::HWND hWnd, win::UINT uMsg, win::WPARAM wParam, win::LPARAM lParam,
                           const std::function<win::LRESULT(win::HWND, win::UINT, win::WPARAM, win::LPARAM)>& previous) {
    Procedure proc(QStringLiteral("modProcMonWndProc.NewWindowProc"));
    return proc.logged([&]() -> win::LRESULT {
        // Messages 1025 to 1035 are registrations: 1033 gives slot 8, the editor. The next number,
        // 1036, is kStartWatching, so another slot at the end would collide with it.
        if (uMsg >= kFirstRegistration && uMsg <= kFirstRegistration + kTemplateSlot) {
            const qint32 slot = qint32(uMsg - kFirstRegistration);
            if (slot == kTemplateSlot) modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Adding QNMTTEMPLATE"), TRACE_LEVEL(2));
            // The editor is watched from its start, before the session's other parts exist:
            // a crash or an end at any moment is caught.
            if (AddQNMTWait(slot, qint32(wParam), true) && slot == kEditorSlot && watchState().watchEditor)
                watchState().watchEditor();
            // When the editor's registration starts the wait, this line is reached only after that
            // wait has ended. Later registrations arrive nested, as messages run inside the wait.
            return 0;
        }
        if (uMsg == kStartWatching) {
            if (watchState().startWait) watchState().startWait();
            return 0;
        }
        // The wait is stopped before the window handles its closing, so the loop finds the stop
        // flag when this message returns to it.
        if (uMsg == win::WM_CLOSE && watchState().stopWait) watchState().stopWait();
        return previous(hWnd, uMsg, wParam, lParam);
    });
}

}  // namespace modProcMonWndProc
