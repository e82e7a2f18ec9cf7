#include "ContainerWindow.h"

#include "platform/runtime/Convert.h"
#include "platform/win/Windows.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>

namespace ContainerWindow {

using trace::Procedure;

win::HWND HwndQNMT() {
    Procedure proc(QStringLiteral("modQNMTContainerMessages.HwndQNMT"));
    return proc.logged([&] {
        QFile file(modAppTrace::AppPath() + u'/' + kHandleFile);
        if (!file.open(QIODevice::ReadOnly)) rt::raise(53, QStringLiteral("File not found: ") + file.fileName());
        proc.step();
        const auto handle = win::HWND(quint32(rt::CLng(QString::fromUtf8(file.readLine()).trimmed())));
        modAppTrace::GlobalTrace(proc.source(),
                                 QStringLiteral("Returning %1. IsWindow=%2").arg(handle).arg(win::IsWindow(handle) ? 1 : 0),
                                 TRACE_LEVEL::tlNORMALLOG);
        return handle;
    });
}

}  // namespace ContainerWindow
