#include "SupportWindows.h"

#include "platform/win/Processes.h"
#include "platform/win/Windows.h"
#include "shared/editorutil/ModWindowUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace ModWindowUtils {

win::HWND hfnWindowWithSpecifiedCaption(const QString& caption, win::DWORD threadId) {
    trace::Procedure proc("ModWindowUtils.hfnWindowWithSpecifiedCaption");
    return proc.inner([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Searching for window caption containing '") + caption +
                                                    QStringLiteral("'. ThreadID = ") + QString::number(threadId) +
                                                    QStringLiteral(". DesktopOnly = False"));
        proc.step();
        return hfnWindowByClassAndCaption(QString(), caption, 0, threadId);
    });
}

void MinimizeWindow(win::HWND window) {
    trace::Procedure proc("ModWindowUtils.MinimizeWindow");
    proc.topLevel([&] {
        if (win::IsWindow(window)) win::ShowWindow(window, win::SW_MINIMIZE);
    });
}

}  // namespace ModWindowUtils
