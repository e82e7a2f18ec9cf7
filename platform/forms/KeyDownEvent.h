#pragma once
// A control's KeyDown (or KeyUp) for a key event: the handler gets the virtual-key code
// and the Shift 1, Ctrl 2, Alt 4 mask, and keeps the key from the control by setting the
// code to 0.
#include "platform/win/Input.h"

#include <QKeyEvent>

namespace forms {

// A key handed on to the control that took the focus in the KeyDown of the control it was
// typed on. Its form has previewed it already, as that control's key.
class HandedOnKeyEvent : public QKeyEvent {
public:
    explicit HandedOnKeyEvent(const QKeyEvent& typed)
        : QKeyEvent(typed.type(), typed.key(), typed.modifiers(), typed.nativeScanCode(), typed.nativeVirtualKey(),
                    typed.nativeModifiers(), typed.text(), typed.isAutoRepeat(), typed.count()) {}
};

// True when a handler kept the key.
template <class Emit>
bool keyKeptByKeyDown(const QKeyEvent* event, Emit emitKeyDown) {
    qint32 code = win::virtualKeyFromQtKey(event->key(), event->modifiers());
    if (code == 0) return false;
    emitKeyDown(code, win::shiftMaskFromModifiers(event->modifiers()));
    return code == 0;
}

}  // namespace forms
