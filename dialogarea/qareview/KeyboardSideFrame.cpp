/*
 * Follows the application's focus changes, and the moves, resizes, shows and hides of the watched
 * widgets, and lays the frame around the first visible one that holds the focus.
 */
#include "KeyboardSideFrame.h"

#include <QApplication>
#include <QEvent>

namespace qareview {

namespace {
constexpr int kWidth = 2;
}

KeyboardSideFrame::KeyboardSideFrame(QWidget& parent, const QList<QWidget*>& watched) : QFrame(&parent) {
    setObjectName(QStringLiteral("KeyboardSideFrame"));
    for (QWidget* w : watched) {
        m_watched << w;
        w->installEventFilter(this);
    }
    // The frame lies above the widgets, so clicks must pass through it and it must never take the
    // focus it reports.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral("QFrame#KeyboardSideFrame { border: %1px solid palette(highlight); background: transparent; }")
                      .arg(kWidth));
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
}

bool KeyboardSideFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
    case QEvent::Show: follow(QApplication::focusWidget()); break;
    default: break;
    }
    return QFrame::eventFilter(watched, event);
}

void KeyboardSideFrame::follow(QWidget* focused) {
    for (const QPointer<QWidget>& w : m_watched) {
        if (!w || !w->isVisible() || !focused || (focused != w && !w->isAncestorOf(focused))) continue;
        const QRect around(w->mapTo(parentWidget(), QPoint(0, 0)), w->size());
        // A widget at (10, 10) sized 100 by 50 gets a frame at (8, 8) sized 104 by 54, cut off at
        // the parent's edges.
        setGeometry(around.adjusted(-kWidth, -kWidth, kWidth, kWidth).intersected(parentWidget()->rect()));
        show();
        raise();
        return;
    }
    hide();
}

}  // namespace qareview
