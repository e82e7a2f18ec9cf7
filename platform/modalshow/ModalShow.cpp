/*
 * An event filter on the window quits a nested event loop when the window hides or is destroyed,
 * which lets the blocked caller go on.
 */
#include "ModalShow.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>

namespace forms {
namespace {

class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : m_loop(loop) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Destroy) m_loop.quit();
        return false;
    }

private:
    QEventLoop& m_loop;
};

}  // namespace

void showUntilHidden(QWidget& window, const std::function<void()>& show) {
    QEventLoop loop;
    HideWatcher watcher(loop);
    window.installEventFilter(&watcher);
    if (show)
        show();
    else
        window.show();
    const QPointer<QWidget> alive(&window);
    // A hide during the show quit a loop not yet running, which exec() forgets: entered now, it
    // would wait for a hide already past.
    if (window.isVisible()) loop.exec();
    // The window may have been deleted during the wait.
    if (alive) window.removeEventFilter(&watcher);
}

}  // namespace forms
