/*
 * Creates, retitles and destroys the frame's native window, and holds the Application methods that
 * work on it. Window state and rectangle are only stored here and are not passed on to that
 * window.
 */
#include "AppFrame.h"

#include "Application.h"

#include "platform/win/Windows.h"

namespace word {

AppFrame::AppFrame(const QString& caption)
    : m_hwnd(win::CreateWindowEx(0, QStringLiteral("OpusApp"), caption, 0, {}, 0, win::DefWindowProc)) {}

AppFrame::~AppFrame() {
    if (m_hwnd) win::DestroyWindow(m_hwnd);
}

void AppFrame::retitle(const QString& caption) { win::SetWindowText(m_hwnd, caption); }

quintptr Application::hWnd() const { return m_frame->hWnd(); }
qint32 Application::WindowState() const { check(); return m_frame->windowState; }
// A state outside 0 to 2 raises and leaves the stored one unchanged.
void Application::SetWindowState(qint32 state) {
    check();
    if (state < 0 || state > 2) rt::raise(err::ValueOutOfRange, QStringLiteral("Value out of range"));
    m_frame->windowState = state;
}
QRectF Application::framePoints() const { check(); return m_frame->points; }
void Application::moveFrame(QPointF topLeft) { check(); m_frame->points.moveTo(topLeft); }
void Application::resizeFrame(QSizeF size) { check(); m_frame->points.setSize(size); }

}  // namespace word
