// Apart from the window search, so that a program with a window search of its own can move
// windows without two searches in one link.
#include "EditorWindowUtils.h"

#include "platform/win/Windows.h"
#include "shared/trace/Procedure.h"

namespace ModWindowUtils {

void MoveWindowToScreenCoordinates(HWND window, qint32 top, qint32 left, qint32 width, qint32 height, bool repaint) {
    trace::Procedure proc(QStringLiteral("ModWindowUtils.MoveWindowToScreenCoordinates"));
    proc.logged([&] {
        proc.step();
        win::MoveWindow(window, left, top, width, height, repaint);
    });
}

}  // namespace ModWindowUtils
