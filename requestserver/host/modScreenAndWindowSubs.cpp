/*
 * Moves a window into or out of the top-most layer with one positioning call and then has it paint
 * what is pending at once, all inside a trace frame named after the routine.
 */
#include "modScreenAndWindowSubs.h"

#include "platform/win/Windows.h"
#include "shared/trace/Procedure.h"

namespace ReqServer::modScreenAndWindowSubs {

void SetTopMost(quintptr hWnd, bool bTopMost) {
    trace::Procedure proc(QStringLiteral("modScreenAndWindowSubs.SetTopMost"));
    proc.topLevel([&] {
        if (bTopMost)
            win::SetWindowPos(hWnd, win::HWND_TOPMOST, 0, 0, 400, 200, win::SWP_NOSIZE | win::SWP_ASYNCWINDOWPOS);
        else
            win::SetWindowPos(hWnd, win::HWND_NOTOPMOST, 0, 0, 400, 200, win::SWP_ASYNCWINDOWPOS);
        proc.step();
        win::UpdateWindow(hWnd);
    });
}

}  // namespace ReqServer::modScreenAndWindowSubs
