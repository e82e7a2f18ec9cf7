// The form's look at each key before the focused control gets it, and the controls' own
// key-up events.
#include "Form.h"
#include "KeyDownEvent.h"

#include "platform/win/Input.h"

#include <QKeyEvent>

namespace forms {

// Returns true when a handler set the code to 0, which means the key is to go no further. A press
// can raise two events, KeyDown and then KeyPress; a release raises KeyUp alone.
bool Form::previewKey(QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    if (dynamic_cast<HandedOnKeyEvent*>(event)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    qint32 code = win::virtualKeyFromQtKey(key->key(), key->modifiers());
    const qint32 shift = win::shiftMaskFromModifiers(key->modifiers());
    if (event->type() == QEvent::KeyRelease) {
        if (code == 0) return false;
        emit KeyUp(code, shift);
        return code == 0;
    }
    if (code != 0) {
        emit KeyDown(code, shift);
        // A key kept in KeyDown never raises KeyPress.
        if (code == 0) return true;
    }
    // Arrow and function keys carry no text, so they end here after KeyDown.
    if (key->text().isEmpty()) return false;
    qint32 ascii = key->text().at(0).unicode();
    emit KeyPress(ascii);
    // Only 0 counts: a handler that turns 97 into 65 still lets the key through unchanged.
    return ascii == 0;
}

bool Form::controlKeyUp(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyRelease) return false;
    // Matches a control's own widget only; a release seen on a child widget inside it raises
    // nothing here.
    for (const auto& control : m_controls)
        if (control->widget() == watched)
            return keyKeptByKeyDown(static_cast<QKeyEvent*>(event),
                                    [&](qint32& code, qint32 shift) { emit ControlKeyUp(*control, code, shift); });
    return false;
}

}  // namespace forms
