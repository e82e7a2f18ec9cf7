/*
 * Filters key presses on the watched widgets and offers each to the callback before the widget
 * handles it.
 */
#include "ReviewKeyPreview.h"

#include "platform/forms/KeyDownEvent.h"

#include <QKeyEvent>
#include <QWidget>

namespace qareview {

ReviewKeyPreview::ReviewKeyPreview(QObject* owner, KeyDown keyDown) : QObject(owner), m_keyDown(std::move(keyDown)) {}

void ReviewKeyPreview::watch(QWidget& widget) {
    QWidget* target = widget.focusProxy() ? widget.focusProxy() : &widget;
    target->installEventFilter(this);
}

bool ReviewKeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        forms::keyKeptByKeyDown(static_cast<QKeyEvent*>(event), [this](qint32& code, qint32 shift) {
            // A code set to 0 marks the key as kept; the filter then returns true and the widget
            // never receives it.
            if (m_keyDown(code, shift)) code = 0;
        }))
        return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace qareview
