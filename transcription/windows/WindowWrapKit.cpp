#include "WindowWrapKit.h"

#include "platform/win/Windows.h"
#include "platform/word/StoryView.h"

namespace WindowWrapKit {

namespace {

// A vertical line stands at the word's left edge.
QRect shape(App_RangeHighlightType type, const QRect& frame) {
    switch (type) {
    case App_RangeHighlightType::vbrhThinVerticalLine: return {frame.topLeft(), QSize(1, frame.height())};
    case App_RangeHighlightType::vbrhThickVerticalLine: return {frame.topLeft(), QSize(3, frame.height())};
    default: return frame;
    }
}

}  // namespace

qint32 Window::ValidateRect() const { return win::IsWindow(m_handle) ? 0 : qint32(win::error::INVALID_WINDOW_HANDLE); }

QWidget* Window::overlay() const {
    auto* view = qobject_cast<word::StoryView*>(win::ObjectForWindow(m_handle));
    return view ? view->highlightOverlay() : nullptr;
}

void Window::SetShowRectangle(bool show) {
    m_showRectangle = show;
    if (!show) hide();
}

void Window::FrameRange(qint32 left, qint32 top, qint32 width, qint32 height, bool) {
    if (!m_showRectangle) return;
    QWidget* target = overlay();
    if (!target || !target->parentWidget()) return;
    const QRect frame(left, top, width, height);
    const QRect drawn = shape(m_type, frame);
    target->setGeometry(QRect(target->parentWidget()->mapFromGlobal(drawn.topLeft()), drawn.size()));
    target->show();
    target->raise();
    m_drawn = frame;
}

void Window::UnframeRange(qint32 left, qint32 top, qint32 width, qint32 height) {
    if (m_drawn == QRect(left, top, width, height)) hide();
}

void Window::hide() {
    if (QWidget* target = overlay()) target->hide();
    m_drawn.reset();
}

}  // namespace WindowWrapKit
