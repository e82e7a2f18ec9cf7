#include "modQNMTContainerMessages.h"

#include "platform/runtime/Convert.h"
#include "platform/win/Windows.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/core/StateTrace.h"

#include <QFile>

namespace QNMTState::modQNMTContainerMessages {

using trace::Procedure;

win::HWND HwndQNMT() {
    Procedure proc(QStringLiteral("modQNMTContainerMessages.HwndQNMT"));
    return proc.logged([&] {
        QFile file(modAppTrace::AppPath() + QStringLiteral("/QNMTMessageHwnd.txt"));
        if (!file.open(QIODevice::ReadOnly)) rt::raise(53, QStringLiteral("File not found: ") + file.fileName());
        proc.step();
        const auto handle = win::HWND(quint32(rt::CLng(QString::fromUtf8(file.readLine()).trimmed())));
        trace2(proc.source(), QStringLiteral("Returning %1. IsWindow=%2").arg(handle).arg(win::IsWindow(handle) ? 1 : 0));
        return handle;
    });
}

void PostRestartQNMTMessage(ShutdownHost& host, qint32 wParam) {
    Procedure proc(QStringLiteral("modQNMTContainerMessages.PostRestartQNMTMessage"));
    proc.logged([&] {
        const win::HWND editor = HwndQNMT();
        if (win::IsWindow(editor)) {
            win::PostMessage(editor, WM_RESTARTQNMT, win::WPARAM(wParam), 0);
            return;
        }
        proc.step();
        modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to retrieve window handle for QuillonMT SubClass Window"),
                                     2);
        host.CallTerminateQuillon(0, false, true, true);
    });
}

}  // namespace QNMTState::modQNMTContainerMessages
