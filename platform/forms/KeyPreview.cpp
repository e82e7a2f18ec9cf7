// The form's look at each key before the focused control gets it.
#include "Form.h"

#include "platform/win/Input.h"

#include <QKeyEvent>

namespace forms {

bool Form::previewKey(QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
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
        if (code == 0) return true;
    }
    if (key->text().isEmpty()) return false;
    qint32 ascii = key->text().at(0).unicode();
    emit KeyPress(ascii);
    return ascii == 0;
}

}  // namespace forms
