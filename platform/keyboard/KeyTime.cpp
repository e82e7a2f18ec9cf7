/*
 * Dates keys for comparison, and resends a key as a copy that carries its timestamp.
 */
#include "KeyTime.h"

#include "platform/runtime/Clock.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace forms {

qint64 nowMs() { return rt::now().toMSecsSinceEpoch(); }

KeyTime timeOf(const QKeyEvent& key) {
    return key.timestamp() ? KeyTime{qint64(key.timestamp()), true} : KeyTime{nowMs(), false};
}

void handOn(QWidget& target, const QKeyEvent& key) {
    QKeyEvent handedOn(key.type(), key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
                       key.nativeModifiers(), key.text(), key.isAutoRepeat(), key.count());
    // The constructor leaves this 0, which timeOf would take as undated and answer with nowMs().
    handedOn.setTimestamp(key.timestamp());
    // Delivered before this returns, so a stack event suffices; whether the target accepts it is
    // not copied back to `key`.
    QCoreApplication::sendEvent(&target, &handedOn);
}

}  // namespace forms
