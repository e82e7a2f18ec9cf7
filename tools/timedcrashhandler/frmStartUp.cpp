/*
 * Carries one command line through to the end of the program in two stages. Loading the form
 * stores the parameters and enables one of the two timers; that timer's handler does the work and
 * ends the program through m_endProgram. The choice rests on the stored WORDPID, so parsing has to
 * come before a timer is enabled. The handlers run only from the event loop, which main enters
 * after Form_Load.
 */
#include "frmStartUp.h"

#include "modTimedCrashHandler.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>

using modAppTrace::GlobalTrace;
using trace::Procedure;

frmStartUp::frmStartUp(trace::Context& component, std::function<void(int)> endProgram)
    : tmrWaitForWord([this] { tmrWaitForWord_Timer(); }),
      tmrHandleCrash([this] { tmrHandleCrash_Timer(); }),
      m_component(component),
      m_endProgram(std::move(endProgram)) {
    tmrWaitForWord.SetInterval(1000);
}

frmStartUp::~frmStartUp() {
    // The timer callbacks hold this, and m_endProgram is destroyed before the timers because it is
    // declared after them. Stopping both here keeps a late tick from reaching a half-destroyed
    // form.
    tmrWaitForWord.SetEnabled(false);
    tmrHandleCrash.SetEnabled(false);
}

void frmStartUp::Form_Load(const QString& commandLine) {
    Procedure proc(m_component, "frmStartUp.Form_Load");
    proc.logged([&] {
        if (!commandLine.trimmed().isEmpty()) {
            // Parsing comes first because GLOBALLOG sets the detail log path, so the trace line
            // below already goes to the log the caller named.
            modParseUtils::ParseCommandLine(commandLine, modTimedCrashHandler::AssignCommandlineParm);
            m_component.appTrace().componentName = QStringLiteral("QuillonTimedCH");
            GlobalTrace(proc.source(), QStringLiteral("Received commandline: ") + commandLine);
        }
        proc.step();
        const qint32 wordPid = modTimedCrashHandler::lfnWordPID();
        if (wordPid != 0) {
            GlobalTrace(proc.source(), QStringLiteral("WordPID = ") + QString::number(wordPid) +
                                           QStringLiteral(".  Enabling tmrWaitForWord."));
            tmrWaitForWord.SetEnabled(true);
        } else {
            GlobalTrace(proc.source(), QStringLiteral("WordPID = 0.  Enabling tmrHandleCrash."));
            // Set here and not in the constructor, since WAITSECS is known only after parsing:
            // WAITSECS=12 gives 12000 ms.
            tmrHandleCrash.SetInterval(modTimedCrashHandler::lfnWaitInterval());
            tmrHandleCrash.SetEnabled(true);
        }
    });
}

void frmStartUp::tmrWaitForWord_Timer() {
    Procedure proc(m_component, "frmStartUp.tmrWaitForWord_Timer");
    proc.logged([&] {
        const qint32 wordPid = modTimedCrashHandler::lfnWordPID();
        const win::HANDLE process = win::OpenProcess(win::SYNCHRONIZE, false, win::DWORD(wordPid));
        GlobalTrace(proc.source(), QStringLiteral("PID = ") + QString::number(wordPid) + QStringLiteral(".hProcess = ") +
                                       QString::number(process));
        proc.step();
        // The wait has no time limit and blocks this thread, and with it the event loop, until the
        // process ends. A process already gone gives a zero handle, so the restart follows at
        // once.
        if (process) {
            win::WaitForSingleObject(process, win::INFINITE);
            win::CloseHandle(process);
        }
        GlobalTrace(proc.source(), QStringLiteral("Fell through wait."));
        proc.step();
        qint32 processId = 0;
        modAppTrace::CallTerminateQuillon(processId, false, true, false);
        // The handler's work is done whether or not the editor could be started (that is logged).
        m_endProgram(0);
    });
}

void frmStartUp::tmrHandleCrash_Timer() {
    Procedure proc(m_component, "frmStartUp.tmrHandleCrash_Timer");
    proc.logged([&] {
        GlobalTrace(proc.source(), QStringLiteral("Timer fired."));
        const QString report = modAppTrace::CrashHandlerFile();
        QFile file(report);
        if (file.exists()) {
            GlobalTrace(proc.source(), report + QStringLiteral(" exists."));
            proc.step();
            // A report that exists but cannot be opened raises an error rather than passing for an
            // absent one.
            if (!file.open(QIODevice::ReadOnly)) rt::raise(rt::err::PermissionDenied, QStringLiteral("Unable to read ") + report);
            QString text = QString::fromUtf8(file.readAll());
            file.close();
            // A crash report makes this a system error: the box restarts the editor and ends this program.
            modAppTrace::ErrMsgBox(text);
        } else {
            GlobalTrace(proc.source(), report + QStringLiteral("does not exist."));
        }
        m_endProgram(0);
    });
}
