#include "modSupportForm.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Convert.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Machine.h"
#include "platform/win/Processes.h"
#include "shared/trace/Procedure.h"

namespace modSupportForm {
namespace {
// How long one look at the editor's process waits, so the runtime's clock decides the end.
constexpr win::DWORD kWaitStepMs = 50;
}

State& state() { return trace::current().module<State>(); }

void AssignCommandlineParm(const QString& name, const QString& value) {
    trace::Procedure proc("modSupportForm.AssignCommandlineParm");
    try {
        const QString key = name.toUpper();
        auto& s = state();
        auto& log = trace::current().appTrace();
        if (key == QLatin1String("TYPE")) {
            s.type = qint16(rt::CInt(value));
        } else if (key == QLatin1String("LOGPATH")) {
            log.logFolder = value;
        } else if (key == QLatin1String("LOG")) {
            log.detailLogPath = value;
        } else if (key == QLatin1String("PID")) {
            // Waiting on a process that is not the editor would end the wait at once.
            bool number = false;
            value.trimmed().toInt(&number);
            if (!number) s.refusal = QStringLiteral("PID= must be the editor's process id, not ") + value;
            s.pid = rt::CLng(value);
        } else if (key == QLatin1String("SHOWWARNING")) {
            s.showWarning = rt::CBool(value);
        }
    } catch (...) {
        win::OutputDebugString(proc.topLevelText());
    }
}

void WaitForQuillon() {
    trace::Procedure proc("modSupportForm.WaitForQuillon");
    proc.logged([&] {
        const qint32 pid = state().pid;
        if (pid <= 0) return;
        const win::HANDLE process = win::OpenProcess(win::SYNCHRONIZE_PROCESS, false, win::DWORD(pid));
        if (!process) return;
        const QDateTime until = rt::now().addMSecs(kEditorWaitMs);
        while (rt::now() < until && win::WaitForProcess(process, kWaitStepMs) == win::WAIT_TIMEOUT) {
        }
        win::CloseHandle(process);
    });
}

}  // namespace modSupportForm
