// A form's place and size as the Windows rule measures them: of the whole window, its frame
// and title bar included. Qt places a framed window by its frame (move, pos) but sizes its
// client area (resize, size), and places a window made but not framed yet by its client.
#include "Form.h"
#include "MenuBar.h"
#include "Twips.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <algorithm>

namespace forms {
namespace {

// The window manager frames every window of the program alike: the frame it gave the last
// form is the one a form not framed yet will get.
QMargins& lastFrame() {
    static QMargins frame;
    return frame;
}

}  // namespace

QMargins Form::frameMargins() const {
    const QRect whole = frameGeometry(), client = geometry();
    return {client.left() - whole.left(), client.top() - whole.top(), whole.right() - client.right(),
            whole.bottom() - client.bottom()};
}

QMargins Form::expectedFrame() const {
    if (!isWindow()) return {};
    const QMargins own = frameMargins();
    if (!own.isNull()) lastFrame() = own;
    return lastFrame();
}

QRect Form::wholeGeometry() const {
    const bool placedAwaitingFrame = m_positionAwaitingFrame && geometry().topLeft() == m_positionAwaitingFrame->client;
    return {placedAwaitingFrame ? m_positionAwaitingFrame->whole : pos(), size().grownBy(expectedFrame())};
}

double Form::Left() const { return toTwips(wholeGeometry().x()); }
double Form::Top() const { return toTwips(wholeGeometry().y()); }
double Form::Width() const { return toTwips(wholeGeometry().width()); }
double Form::Height() const { return toTwips(wholeGeometry().height()); }
void Form::setLeft(double twips) { moveWhole(QPoint(toPixels(twips), wholeGeometry().y())); }
void Form::setTop(double twips) { moveWhole(QPoint(wholeGeometry().x(), toPixels(twips))); }
void Form::setWidth(double twips) { resizeWhole(QSize(toPixels(twips), toPixels(Height()))); }
void Form::setHeight(double twips) { resizeWhole(QSize(toPixels(Width()), toPixels(twips))); }

void Form::Move(double left, double top, double width, double height) {
    placeWhole(QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height)));
}

void Form::placeWhole(const QRect& whole) {
    moveWhole(whole.topLeft());
    resizeWhole(whole.size());
}

// A window not framed yet is placed for the frame it is expected to get, and placed again
// once its own is known, so that its title bar is not put above the screen. Qt places a
// window made but not framed yet by its client, and one not made yet by its frame only until
// it is resized after it is made.
void Form::moveWhole(QPoint whole) {
    m_positionAwaitingFrame.reset();
    if (!isWindow() || !frameMargins().isNull()) return move(whole);
    const QMargins frame = testAttribute(Qt::WA_WState_Created) ? expectedFrame() : QMargins();
    move(whole + QPoint(frame.left(), frame.top()));
    m_positionAwaitingFrame = {whole, geometry().topLeft()};
}

// A window not framed yet is sized for the frame it is expected to get, so that it is not
// resized later, at whatever moment the window manager frames it, unless that frame differs.
void Form::resizeWhole(QSize whole) {
    // A platform that frames a window as it makes it tells the frame once the window is made.
    if (isWindow()) winId();
    const QMargins frame = expectedFrame();
    const QSize client(std::max(0, whole.width() - frame.left() - frame.right()),
                       std::max(0, whole.height() - frame.top() - frame.bottom()));
    resizeClient(client);
    if (isWindow() && frameMargins().isNull())
        m_sizeAwaitingFrame = {whole, client};
    else
        m_sizeAwaitingFrame.reset();
}

void Form::setClientSize(double width, double height) {
    m_sizeAwaitingFrame.reset();
    resizeClient(QSize(toPixels(width), toPixels(height) + clientTop(this)));
}

void Form::resizeClient(QSize client) {
    const QSize before = size();
    resize(client);
    // The Windows rule tells a window its new size at once, shown or not; Qt holds a hidden
    // widget's resize back until it is shown, when what it lays out may have moved.
    if (!isVisible() && testAttribute(Qt::WA_PendingResizeEvent)) {
        setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent resized(client, before);
        QCoreApplication::sendEvent(this, &resized);
    }
}

// Qt learns the frame once the window manager has framed the window: by the move, the
// paint of the framed window or its activation that follows. A place or size set since by
// other means is kept.
bool Form::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    const QEvent::Type type = event->type();
    if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show && type != QEvent::Paint &&
        type != QEvent::WindowActivate)
        return handled;
    const bool framed = !frameMargins().isNull();
    // Known from the first framed form on: a form sized before its own frame comes counts it.
    if (framed) lastFrame() = frameMargins();
    if (m_positionAwaitingFrame && (framed || geometry().topLeft() != m_positionAwaitingFrame->client)) {
        const PositionAwaitingFrame asked = *m_positionAwaitingFrame;
        m_positionAwaitingFrame.reset();
        if (framed && geometry().topLeft() == asked.client && pos() != asked.whole) move(asked.whole);
    }
    if (m_sizeAwaitingFrame) {
        if (size() != m_sizeAwaitingFrame->client)
            m_sizeAwaitingFrame.reset();
        else if (framed)
            resizeWhole(m_sizeAwaitingFrame->whole);
    }
    return handled;
}

}  // namespace forms
