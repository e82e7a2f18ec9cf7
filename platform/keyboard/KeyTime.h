#pragma once
// When a key was typed: by the window system's clock where it dates keys, else by the
// program's own (the keys a test or the program makes); a key sent on keeps its time.
#include <QtGlobal>
#include <limits>

class QKeyEvent;
class QWidget;

namespace forms {

qint64 nowMs();  // the program's clock

struct KeyTime {
    qint64 at = 0;
    bool server = false;
};
KeyTime timeOf(const QKeyEvent& key);
// Milliseconds from `earlier` to `later`; a long time between readings of two clocks.
inline qint64 since(KeyTime later, KeyTime earlier) {
    if (later.server != earlier.server) return std::numeric_limits<qint32>::max();
    // The server's clock wraps after 49 days: the difference tells the order.
    return later.server ? qint64(qint32(quint32(later.at) - quint32(earlier.at))) : later.at - earlier.at;
}

// Sends the same key, with the time it was typed at, to the target.
void handOn(QWidget& target, const QKeyEvent& key);

}  // namespace forms
