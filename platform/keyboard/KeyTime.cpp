#include "KeyTime.h"

#include "platform/runtime/Clock.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <limits>

namespace forms {

qint64 nowMs() { return rt::now().toMSecsSinceEpoch(); }

KeyTime timeOf(const QKeyEvent& key) {
    return key.timestamp() ? KeyTime{qint64(key.timestamp()), true} : KeyTime{nowMs(), false};
}

qint64 since(KeyTime later, KeyTime earlier) {
    if (later.server != earlier.server) return std::numeric_limits<qint32>::max();
    // The server's clock wraps after 49 days: the difference tells the order.
    return later.server ? qint64(qint32(quint32(later.at) - quint32(earlier.at))) : later.at - earlier.at;
}

void handOn(QWidget& target, const QKeyEvent& key) {
    QKeyEvent handedOn(key.type(), key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
                       key.nativeModifiers(), key.text(), key.isAutoRepeat(), key.count());
    handedOn.setTimestamp(key.timestamp());
    QCoreApplication::sendEvent(&target, &handedOn);
}

}  // namespace forms
