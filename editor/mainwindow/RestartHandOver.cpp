// The new instance's side of a restart: the crash-recovery window is closed, the old
// word processor ended and the user told why; and the stop of running process monitors.
#include "frmContainer.h"

#include "editor/session/EditorContext.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"
#include "platform/win/Windows.h"
#include "shared/toolkit/QuillonUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

using trace::Procedure;

namespace editor {

namespace {
constexpr qint32 vbSystemModal = 0x1000;
void trace2(const QString& source, const QString& message) {
    modAppTrace::GlobalTrace(source, message, TRACE_LEVEL::tlNORMALLOG);
}
}  // namespace

void frmContainer::SetWordPID(const QString& sPID) { m_sWordPID = sPID; }

void frmContainer::CheckIfWeAreRestarting() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.CheckIfWeAreRestarting"));
    proc.inner([&] {
        if (m_sWordPID) {
            CloseQNMTRecoveryWindow();
            TerminateLastInstanceOfWord();
            proc.step();
            if (m_bUserShutdown)
                modAppTrace::MsgBox(
                    QStringLiteral("Quillon is now restarting following a non-standard shutdown.  Please log in to the "
                                   "same institution that you were working on prior to the shutdown.  Quillon will then "
                                   "repair any problems which occurred during the shutdown."),
                    vbSystemModal, {}, 3);
            else
                modAppTrace::MsgBox(
                    QStringLiteral("Quillon is now restarting following a system error.  After logging in, please press "
                                   "\"Alt-U\" to retrieve the next document in your workqueue.\r\n\r\nNote: the next "
                                   "document generally will be the one you were working on at the time of the error.  "
                                   "However, higher priority documents may be loaded before you get to that one."),
                    vbSystemModal, {}, 3);
        }
        hide();
    });
}

void frmContainer::CloseQNMTRecoveryWindow() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.CloseQNMTRecoveryWindow"));
    proc.logged([&] {
        const win::HWND window = win::FindWindow({}, QStringLiteral("Quillon MT Crash Recovery"));
        if (window) {
            trace2(proc.source(), QStringLiteral("Posting close to QNMTCrashRecovery"));
            win::PostMessage(window, win::WM_CLOSE, 0, 0);
        } else {
            trace2(proc.source(), QStringLiteral("Unable to get window handle for QNMTCrashRecovery"));
        }
    });
}

// The platform opens for ending only a process the system started and recorded, so an id
// that names any other process ends nothing.
bool frmContainer::TerminateLastInstanceOfWord() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.TerminateLastInstanceOfWord"));
    return proc.logged([&] {
        trace2(proc.source(), QStringLiteral("Entering sub"));
        proc.step();
        const qint32 id = m_sWordPID ? rt::CLng(*m_sWordPID) : 0;
        if (const win::HANDLE process = win::OpenProcess(win::PROCESS_TERMINATE, false, win::DWORD(id))) {
            win::TerminateProcess(process, 0);
            win::CloseHandle(process);
        }
        return true;
    });
}

void frmContainer::CheckProcMonStatus() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.CheckProcMonStatus"));
    const QString appPath = modAppTrace::AppPath();
    const QString flag = appPath + QStringLiteral("/ShutDown.flg");
    proc.ignoring([&] {
        QFile file(flag);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(rt::Format(rt::now(), QStringLiteral("General Date")).toUtf8() + "\r\n");
    });
    qint32 ended = 1;  // a failed ending may have ended some: the pause stays
    proc.ignoring([&] { ended = QuillonUtils::TerminateProcessMonitors(trace::current().appTrace().detailLogPath); });
    proc.ignoring([&] {
        // 500 ms with the event loop running meanwhile, for the monitors just ended; with
        // none running, as at most starts, nothing waits on the flag.
        if (ended == 0) return;
        QEventLoop pause;
        QTimer::singleShot(500, &pause, &QEventLoop::quit);
        pause.exec();
    });
    proc.ignoring([&] { QFile::remove(flag); });
    proc.ignoring([&] {
        for (const QString& name : QDir(appPath).entryList({QStringLiteral("QNMTProcMon*.lst")}, QDir::Files | QDir::Hidden))
            QFile::remove(appPath + QLatin1Char('/') + name);
    });
}

}  // namespace editor
