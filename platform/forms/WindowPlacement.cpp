#include "WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace forms {
namespace {

bool placedByRule(const QWidget& widget) {
    if (!widget.isWindow() || widget.testAttribute(Qt::WA_Moved) || widget.testAttribute(Qt::WA_DontShowOnScreen)) return false;
    const Qt::WindowType type = widget.windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool;
}

// The window it belongs to: its parent's, else the one active now.
const QWidget* ownerOf(const QWidget& window) {
    if (const QWidget* parent = window.parentWidget()) return parent->window();
    const QWidget* active = QApplication::activeWindow();
    return active && active != &window && active->isVisible() ? active : nullptr;
}

// Sent before the window is mapped: a place given now goes with its first map.
class Placement : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto& widget = static_cast<QWidget&>(*watched);
        if (!placedByRule(widget)) return false;
        const QWidget* owner = ownerOf(widget);
        placeOverOwner(widget, owner);
        if (widget.windowType() == Qt::Dialog && owner && widget.windowHandle() && owner->windowHandle() &&
            !widget.windowHandle()->transientParent())
            widget.windowHandle()->setTransientParent(owner->windowHandle());
        return false;
    }
};

}  // namespace

void placeOverOwner(QWidget& window, const QWidget* owner) {
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect over = owner ? owner->frameGeometry() : room;
    const QSize size = window.size().boundedTo(room.size());
    QRect place(QPoint(), size);
    place.moveCenter(over.center());
    place.moveLeft(std::clamp(place.left(), room.left(), room.right() - size.width() + 1));
    place.moveTop(std::clamp(place.top(), room.top(), room.bottom() - size.height() + 1));
    window.move(place.topLeft());
}

void installWindowPlacement() {
    static bool installed = false;
    if (installed || !qApp) return;
    installed = true;
    qApp->installEventFilter(new Placement(qApp));
}

}  // namespace forms
