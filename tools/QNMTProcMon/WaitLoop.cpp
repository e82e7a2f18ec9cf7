/*
 * Waits on the registered processes together with three objects of its own, a shutdown event, a
 * watch on the Dumps folder and a restart event, and acts on whichever is signalled.
 * InstallWaitLoop has to run first, since the window procedure reaches the wait through the
 * callbacks it sets. runWait places the three objects behind the process slots and loops: a folder
 * change goes to CheckDumpDir, the shutdown event ends the program, and an ended process goes to
 * HandleProcessTermination. Window messages run inside the wait, so a registration or a close can
 * change the table, the indexes and the flags during it; the loop therefore reads them again each
 * round.
 */
#include "WaitLoop.h"
#include "CrashDumps.h"
#include "Registration.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dates.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/MultipleWaits.h"
#include "platform/win/Processes.h"
#include "platform/win/Windows.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "shared/editorutil/ContainerCommands.h"
#include "shared/editorutil/ContainerWindow.h"
#include "components/NorvaneDbg/modDebugger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <cstdlib>
#include <vector>

namespace modProcMonWndProc {

using trace::Procedure;

namespace {

QString hex(win::HANDLE handle) { return QString::number(quint64(handle), 16).toUpper(); }

// The slots a wait covers: the tracer's and the template chooser's are left out while
// nobody registered there.
bool optionalSlot(qint32 slot) { return slot == kTracerSlot || slot == kTemplateSlot; }

// Gives an object its slot at the end of the wait list: created once, kept for the
// program's life, in the slot of the first wait.
void addWaitObject(win::HANDLE& handle, qint32& index, qint32 failedIndex, const std::function<win::HANDLE()>& create,
                   const QString& failure, const QString& source) {
    auto& s = watchState();
    // runWait sets m_lLastIndex back to the last process slot before it adds the three objects, so
    // an object that exists already only has to be counted again.
    if (handle) {
        ++s.m_lLastIndex;
        return;
    }
    const win::HANDLE made = create();
    // CreateEvent reports failure with 0 and FindFirstChangeNotification with -1, so both are
    // tested.
    if (!made || made == win::HANDLE(-1)) {
        modAppTrace::GlobalErrorsLog(source, failure + QString::number(win::GetLastError()), 2);
        // The failure values -2, -3 and -4 equal no wait result, which is -1 or a slot.
        // m_lLastIndex is not advanced, so the next object takes the free slot.
        index = failedIndex;
        return;
    }
    handle = made;
    index = ++s.m_lLastIndex;
    s.m_hWaitHandles[index] = handle;
}

void endProgram(int code) {
    auto& w = waitState();
    // Set before the call, so that runWait leaves its loop if the callback returns. The std::exit
    // that InstallWaitLoop puts there does not.
    w.m_bProgramEnded = true;
    if (w.endProgram) w.endProgram(code);
}

}  // namespace

WaitState& waitState() {
    static WaitState w;
    return w;
}

void InstallWaitLoop() {
    watchState().startWait = StartWait;
    watchState().stopWait = StopWait;
    watchState().watchEditor = WatchEditor;
    auto& w = waitState();
    w.terminateQuillon = [] {
        qint32 none = 0;
        modAppTrace::CallTerminateQuillon(none, false, true, true);
    };
    w.endProgram = [](int code) { std::exit(code); };
}

qint32 LastWatchedProcessIndex() {
    auto& s = watchState();
    // With no chooser registered the process range shrinks from 10 to 9 and slot 10 goes to the
    // first wait object. The smaller range stays until MakeRoomForTemplateChooser widens it, so
    // that object is not mistaken for a chooser later.
    if (s.m_lMaxProcessIndex == kTemplateSlot && s.m_hWaitHandles.value(kTemplateSlot) < 1) s.m_lMaxProcessIndex = kTemplateSlot - 1;
    return s.m_lMaxProcessIndex;
}

void AddShutDownEvent() {
    Procedure proc(QStringLiteral("modProcMonWndProc.AddShutDownEvent"));
    proc.logged([&] {
        auto& w = waitState();
        addWaitObject(w.m_hShutDownEvent, w.m_lShutDownIndex, -2,
                      [] { return win::CreateEvent(true, false, watchState().m_sShutDownEventName); },
                      QStringLiteral("Unable to create shutdown event.  Last Error = "), proc.source());
    });
}

void AddDirectoryWatch() {
    Procedure proc(QStringLiteral("modProcMonWndProc.AddDirectoryWatch"));
    proc.logged([&] {
        auto& w = waitState();
        // Remembered beforehand, because the function is also called when the watch exists, and
        // only its creation is traced.
        const bool creating = !w.m_hDirWatch;
        addWaitObject(w.m_hDirWatch, w.m_lDirWatchIndex, -3,
                      [] {
                          // The monitor starts before the session makes the folder: a watch of a
                          // folder not there yet would fail and no crash would ever be seen.
                          const QString dumps = modAppTrace::AppPath() + QStringLiteral("/Dumps");
                          QDir().mkpath(dumps);
                          // The watch covers subfolders, as the listing does. It reports files
                          // created, renamed or deleted, not further writing into them.
                          return win::FindFirstChangeNotification(dumps, true, win::FILE_NOTIFY_CHANGE_FILE_NAME);
                      },
                      QStringLiteral("Unable to create directory watch handle.  Last Error = "), proc.source());
        if (creating && w.m_hDirWatch)
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Adding wait handle to index ") +
                                                        QString::number(w.m_lDirWatchIndex) + QStringLiteral(": ") +
                                                        QString::number(quint64(w.m_hDirWatch)));
    });
}

void AddRestartEvent() {
    Procedure proc(QStringLiteral("modProcMonWndProc.AddRestartEvent"));
    proc.logged([&] {
        auto& w = waitState();
        addWaitObject(w.m_hRestartEvent, w.m_lRestartIndex, -4,
                      [] { return win::CreateEvent(true, false, QLatin1String(kRestartEventName)); },
                      QStringLiteral("Unable to create Restart event.  Last Error = "), proc.source());
    });
}

void MakeRoomForTemplateChooser() {
    auto& s = watchState();
    auto& w = waitState();
    // Anything but 9 means slot 10 still belongs to the chooser and nothing has to move.
    if (s.m_lMaxProcessIndex != kTemplateSlot - 1) return;
    // The highest slot moves first, so that each object goes into a free place. With shutdown at
    // 10, folder watch at 11 and restart at 12, the moves are 12 to 13, 11 to 12 and 10 to 11,
    // which frees slot 10.
    for (qint32* index : {&w.m_lRestartIndex, &w.m_lDirWatchIndex, &w.m_lShutDownIndex}) {
        // Skips an object that could not be made, whose index is negative.
        if (*index < kTemplateSlot) continue;
        s.m_hWaitHandles[*index + 1] = s.m_hWaitHandles[*index];
        s.m_hWaitHandles[*index] = 0;
        ++*index;
    }
    // In the same example the last index goes from 12 to 13. If it is still below 10, no object
    // has been placed behind the processes, and the chooser's slot becomes the last.
    s.m_lLastIndex = s.m_lLastIndex >= kTemplateSlot ? s.m_lLastIndex + 1 : kTemplateSlot;
    s.m_lMaxProcessIndex = kTemplateSlot;
}

namespace {
void runWait(bool everySlot);
}  // namespace

void StartWait() { runWait(true); }

void WatchEditor() { runWait(false); }

namespace {
void runWait(bool everySlot) {
    Procedure proc(QStringLiteral("modProcMonWndProc.StartWait"));
    proc.logged([&] {
        auto& s = watchState();
        auto& w = waitState();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
        // A watcher's list holds its monitor's slot only; WatchMonitor waits on it.
        if (s.m_bWatcher) return;
        // A registration or a start message handled inside the wait comes back here. A second loop
        // must not start, since the running one reads the table afresh each round.
        if (w.m_bWaiting) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Already waiting: the registered handles join the wait."));
            // Watched from the editor's start, the dumps folder may not have been there yet.
            AddDirectoryWatch();
            return;
        }
        s.m_lLastIndex = LastWatchedProcessIndex();
        // This order gives the ascending slots that MakeRoomForTemplateChooser relies on, 10, 11
        // and 12 when the chooser is absent. The objects are made before the check for missing
        // handles, so a cancelled wait leaves them ready for the next start.
        AddShutDownEvent();
        AddDirectoryWatch();
        AddRestartEvent();
        bool complete = true;
        for (qint32 slot = 0; slot <= s.m_lLastIndex; ++slot) {
            const win::HANDLE handle = s.m_hWaitHandles[slot];
            modAppTrace::GlobalTrace(proc.source(),
                                     QStringLiteral("Handle ") + QString::number(slot) + QStringLiteral(": ") + hex(handle));
            // An empty slot cancels the wait unless it is an optional one inside the process
            // range. With the range cut to 9, slot 10 holds a wait object and gets no such
            // exception.
            if (handle < 1 && !(optionalSlot(slot) && slot <= s.m_lMaxProcessIndex)) complete = false;
        }
        // From the editor's start only its own slot must be there; the others join as they register.
        if (!everySlot) complete = s.m_hWaitHandles.value(kEditorSlot) > 0;
        if (!complete) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Not all handles posted.  Wait has been cancelled."));
            return;
        }
        proc.step();
        w.m_bWaiting = true;
        // Resets the flag on every way out, exceptions included; left set, it would keep any later
        // wait from starting.
        const auto done = qScopeGuard([&w] { w.m_bWaiting = false; });
        qint32 result = -1;
        // A result of -1 keeps the loop going. HandleProcessTermination sets it when the word
        // processor is to be restarted; an ended process that leaves its slot in result ends the
        // loop.
        while (!ProcessTerminationEvent(result)) {
            // Closed meanwhile (WM_CLOSE): the handles are gone and the program ends by its window.
            if (w.m_bStopWait) return;
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Before wait"));
            // Read afresh for every wait: registrations handled meanwhile take part.
            std::vector<win::HANDLE> handles;
            // Empty slots are left out, so a position in handles is not a slot number: with only
            // slots 0, 8 and 11 filled, position 1 is slot 8.
            for (qint32 slot = 0; slot <= s.m_lLastIndex && slot < s.m_hWaitHandles.size(); ++slot)
                if (s.m_hWaitHandles[slot] > 0) handles.push_back(s.m_hWaitHandles[slot]);
            const win::DWORD rc = handles.empty() ? win::WAIT_FAILED
                                                  : win::MsgWaitForMultipleObjects(win::DWORD(handles.size()), handles.data(),
                                                                                   false, win::INFINITE, win::QS_ALLINPUT);
            // An empty list counts as a failed wait too: with nothing to watch, the program ends
            // with code 1.
            if (rc == win::WAIT_FAILED) {
                modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("MsgWaitForMultipleObjects failed. LastError = ") +
                                                                QString::number(win::GetLastError()), 2);
                endProgram(1);
                return;
            }
            // Brings an abandoned wait back to a plain position. A message instead of a signalled
            // handle gives handles.size(), which lies past the list and becomes m_lLastIndex + 1
            // below.
            const win::DWORD index = rc >= win::WAIT_ABANDONED ? rc - win::WAIT_ABANDONED : rc;
            // Messages handled inside the wait may have moved the handle: its slot is where it is now.
            result = index < handles.size() ? qint32(s.m_hWaitHandles.indexOf(handles[index])) : s.m_lLastIndex + 1;
            // A handle that a message has meanwhile closed or replaced is no longer found and
            // gives -1; it is treated like a message, and the next round waits on the current
            // table.
            if (result < 0 || result > s.m_lLastIndex) result = s.m_lLastIndex + 1;
            // After a word-processor crash slots 0 and 8 can share the editor's handle, and the
            // search by handle then finds 0 first. HostSlot turns that into 8.
            result = HostSlot(result);
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Wait fell through.  Rc = ") + QString::number(result));
            if (result == w.m_lDirWatchIndex) {
                CheckDumpDir();
                result = -1;
            } else if (result == w.m_lShutDownIndex) {
                CloseWaitHandles();
                endProgram(0);
                return;
            } else if (ProcessTerminationEvent(result)) {
                // The slot is passed by reference, so the handler decides whether the loop goes
                // on.
                HandleProcessTermination(result);
            } else {
                // The wait has run the thread's messages already; whatever they queued runs now.
                if (QCoreApplication::instance()) QCoreApplication::processEvents();
                result = -1;
            }
            if (w.m_bProgramEnded) return;
        }
    });
}
}  // namespace

void WatchMonitor() {
    Procedure proc(QStringLiteral("modProcMonWndProc.WatchMonitor"));
    proc.logged([&] {
        auto& s = watchState();
        // Both conditions are tested again after every message, since a close handled inside the
        // wait sets the flag and empties the slot.
        while (!waitState().m_bStopWait && s.m_hWaitHandles.value(1) > 0) {
            win::HANDLE monitor = s.m_hWaitHandles[1];
            const win::DWORD rc = win::MsgWaitForMultipleObjects(1, &monitor, false, win::INFINITE, win::QS_ALLINPUT);
            if (rc == win::WAIT_FAILED) return;
            if (rc == win::WAIT_OBJECT_0) {
                modAppTrace::GlobalTrace(proc.source(), QStringLiteral("The watched monitor has ended"));
                CloseWaitHandles();
                endProgram(0);
                return;
            }
        }
    });
}

// Names the editor when the ended slot belongs to a part running in the editor's own process,
// since all slots of that process end together and the wait may report any of them. Ids are
// compared because one process can have a different handle in each slot. Results outside the
// process range, such as -1 or a wait object, pass through unchanged.
qint32 HostSlot(qint32 lSlot) {
    const auto& s = watchState();
    if (lSlot < 0 || lSlot > s.m_lMaxProcessIndex || lSlot == kEditorSlot) return lSlot;
    const win::HANDLE editor = s.m_hWaitHandles.value(kEditorSlot);
    const win::HANDLE ended = s.m_hWaitHandles.value(lSlot);
    if (editor < 1 || ended < 1 || win::GetProcessId(ended) != win::GetProcessId(editor)) return lSlot;
    return kEditorSlot;
}

bool ProcessTerminationEvent(qint32 lResult) {
    const auto& w = waitState();
    // After a stop nothing counts as a termination, so runWait goes on to its own checks of the
    // stop and end flags.
    if (w.m_bStopWait) return false;
    return (lResult >= 0 && lResult <= watchState().m_lMaxProcessIndex) || lResult == w.m_lRestartIndex;
}

void HandleProcessTermination(qint32& lSlot) {
    Procedure proc(QStringLiteral("modProcMonWndProc.HandleProcessTermination"));
    proc.logged([&] {
        auto& s = watchState();
        auto& w = waitState();
        auto& dumps = dumpState();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Entering sub. Index = ") + QString::number(lSlot));
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Hiding crash message"));
        // The warning is taken down before any further message appears. A failure to hide it is
        // swallowed, so that it cannot hold up the recovery.
        if (dumps.m_bCrashMessageShown) {
            try {
                if (w.hideCrashMessage) w.hideCrashMessage();
            } catch (...) {
            }
            dumps.m_bCrashMessageShown = false;
        }
        proc.step();
        // Only slot 0 after a detected crash can be recovered from. Any other end, including that
        // of the word processor without a crash dump, goes on to the shutdown below.
        if (ProcMonMessage(lSlot) && dumps.m_bCrashDetected) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Winword has terminated after a crash."), 1);
            // The ended word processor's handle would end every wait at once: the editor's
            // stands in until the new one registers.
            if (s.m_hWaitHandles[0] != s.m_hWaitHandles[kEditorSlot]) win::CloseHandle(s.m_hWaitHandles[0]);
            // Slots 0 and 8 now hold the same handle. The comparison above keeps a repeated pass
            // through here from closing the editor's handle.
            s.m_hWaitHandles[0] = s.m_hWaitHandles[kEditorSlot];
            modAppTrace::MsgBox(QStringLiteral("Quillon will now restart word and reload your document."), 4096, {}, 3);
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Word has terminated after a crash"), 1);
            // The ended word processor's id, which the editor's restart names.
            const qint32 wordPid = modDebugger::RecordedProcessID(ProcessName(0));
            win::PostMessage(ContainerWindow::HwndQNMT(), ContainerCommand::RestartWord, win::WPARAM(wordPid), 0);
            dumps.m_bCrashDetected = false;
            // Tells runWait to go on waiting; the restarted word processor then registers for slot
            // 0 while the wait runs.
            lSlot = -1;
            return;
        }
        if (dumps.m_bCrashDetected) {
            modAppTrace::GlobalErrorsLog(proc.source(), ProcessName(lSlot) + QStringLiteral(" has terminated after a crash"), 1);
        } else {
            modAppTrace::MsgBox(ProcessName(lSlot) +
                                    QStringLiteral(" has terminated unexpectedly.  This process is vital to running Quillon MT.  "
                                                   "Quillon MT will now attempt to restart and recover your data."),
                                4144, QStringLiteral("Quillon MT"), 1);
        }
        // Written first, so the flag files are there before the handles are closed and the editor
        // is told to end.
        WriteShutDownFlag(ProcMonMessage(lSlot));
        // From here on the ends of the remaining processes, which the next call brings about, are
        // no longer taken for unexpected ones.
        StopWait();
        if (w.terminateQuillon) w.terminateQuillon();
        endProgram(0);
    });
}

void WriteShutDownFlag(bool bIsWordProcessor) {
    Procedure proc(QStringLiteral("modProcMonWndProc.WriteShutDownFlag"));
    proc.logged([&] {
        const QByteArray line = (rt::CStr(rt::now()) + QStringLiteral("\r\n")).toUtf8();
        QStringList flags{QStringLiteral("/ShutDown.flg")};
        if (bIsWordProcessor) flags << QStringLiteral("/WordExit.flg");
        for (const QString& name : flags) {
            QFile flag(modAppTrace::AppPath() + name);
            // An older flag is overwritten, so each file holds one line with the latest time. If
            // the first file cannot be opened, the raise keeps the second from being written.
            if (!flag.open(QIODevice::WriteOnly | QIODevice::Truncate)) rt::raise(rt::err::PathFileAccessError);
            flag.write(line);
        }
    });
}

void StopWait() {
    Procedure proc(QStringLiteral("modProcMonWndProc.StopWait"));
    proc.logged([&] {
        // A close can call this from inside a running wait, so the flag tells that loop to leave
        // instead of waiting on an emptied table.
        waitState().m_bStopWait = true;
        CloseWaitHandles();
    });
}

void CloseWaitHandles() {
    Procedure proc(QStringLiteral("modProcMonWndProc.CloseWaitHandles"));
    proc.logged([&] {
        auto& s = watchState();
        auto& w = waitState();
        for (win::HANDLE& handle : s.m_hWaitHandles) {
            if (handle > 0) win::CloseHandle(handle);
            handle = 0;
        }
        // These three were closed above as entries of the table. Zeroing them makes addWaitObject
        // create new ones if a wait starts again, instead of counting closed handles as present.
        w.m_hShutDownEvent = w.m_hDirWatch = w.m_hRestartEvent = 0;
    });
}

}  // namespace modProcMonWndProc
