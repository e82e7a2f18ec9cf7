/*
 * Ties a zero-style native window to the object's lifetime; since copying is deleted, its handle
 * is destroyed by one owner only.
 */
#include "frmExitProcess.h"

#include "platform/win/Windows.h"

#include <QRect>

namespace ReqServer {

frmExitProcess::frmExitProcess()
    : m_hWnd(win::CreateWindowEx(0, QStringLiteral("ThunderRT6FormDC"), QStringLiteral("Quillon MT - Exit Process"), 0,
                                 QRect(0, 0, 312, 213), 0, win::DefWindowProc)) {}

frmExitProcess::~frmExitProcess() { win::DestroyWindow(m_hWnd); }

}  // namespace ReqServer
