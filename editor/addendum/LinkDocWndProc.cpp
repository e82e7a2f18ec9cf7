/*
 * Watches a window through an event filter and runs the given callback when the window is
 * deactivated or closed. SetWndProc installs the filter, which observes without consuming events
 * and removes itself at the close.
 */
#include "LinkDocWndProc.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QEvent>
#include <QWidget>

namespace addendum::modLinkDocWndProc {
namespace {

class NewWindowProc : public QObject {
public:
    // The window is the filter's parent and deletes it, so SetWndProc keeps no pointer.
    NewWindowProc(QWidget& window, std::function<void()> emptyClipboard)
        : QObject(&window), m_emptyClipboard(std::move(emptyClipboard)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Other events leave here before a trace procedure is set up, since a filter sees every
        // event of its window.
        if (event->type() != QEvent::WindowDeactivate && event->type() != QEvent::Close) return false;
        trace::Procedure proc(QStringLiteral("modLinkDocWndProc.NewWindowProc"));
        proc.logged([&] {
            if (event->type() == QEvent::WindowDeactivate) {
                modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Amendment form deactivated: clearing clipboard"));
                m_emptyClipboard();
                return;
            }
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Closing Amendment form"));
            m_emptyClipboard();
            // Once removed, the filter doesn't run the callback again for a deactivation that
            // follows the close.
            watched->removeEventFilter(this);
        });
        // The window goes on with every event as before.
        return false;
    }

private:
    std::function<void()> m_emptyClipboard;
};

}  // namespace

void SetWndProc(QWidget& window, std::function<void()> emptyClipboard) {
    trace::Procedure proc(QStringLiteral("modLinkDocWndProc.SetWndProc"));
    proc.logged([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Entering sub."));
        window.installEventFilter(new NewWindowProc(window, std::move(emptyClipboard)));
    });
}

}  // namespace addendum::modLinkDocWndProc
