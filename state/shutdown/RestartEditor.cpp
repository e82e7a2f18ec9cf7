#include "RestartEditor.h"

#include "platform/win/Windows.h"
#include "shared/editorutil/ContainerCommands.h"
#include "shared/editorutil/ContainerWindow.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

using trace::Procedure;

void PostRestartQNMTMessage(ShutdownHost& host, qint32 wParam) {
    Procedure proc(QStringLiteral("modQNMTContainerMessages.PostRestartQNMTMessage"));
    proc.logged([&] {
        const win::HWND editor = ContainerWindow::HwndQNMT();
        if (win::IsWindow(editor)) {
            win::PostMessage(editor, ContainerCommand::RestartEditor, win::WPARAM(wParam), 0);
            return;
        }
        proc.step();
        modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to retrieve window handle for QuillonMT SubClass Window"),
                                     2);
        host.CallTerminateQuillon(0, false, true, true);
    });
}

}  // namespace QNMTState
