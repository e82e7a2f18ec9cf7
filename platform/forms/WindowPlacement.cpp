#include "WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace forms {
namespace {

class Placer : public QObject {
public:
    using QObject::QObject;

protected:
    // The show event reaches a widget before its window is mapped, so a place given here is
    // the one the window manager is told.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow() || widget->testAttribute(Qt::WA_Moved)) return false;
        const Qt::WindowType type = widget->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) return false;
        const QWidget* owner = widget->parentWidget() ? widget->parentWidget()->window() : nullptr;
        const QScreen* screen = owner ? owner->screen() : widget->screen();
        const QRect area = owner && owner->isVisible() ? owner->frameGeometry()
                                                       : (screen ? screen->availableGeometry() : QRect());
        if (area.isEmpty()) return false;
        QRect placed(QPoint(), widget->frameGeometry().size());
        placed.moveCenter(area.center());
        if (screen) {
            const QRect available = screen->availableGeometry();
            placed.moveLeft(qBound(available.left(), placed.left(), qMax(available.left(), available.right() - placed.width() + 1)));
            placed.moveTop(qBound(available.top(), placed.top(), qMax(available.top(), available.bottom() - placed.height() + 1)));
        }
        widget->move(placed.topLeft());
        return false;
    }
};

}  // namespace

void placeUnplacedWindows(QApplication& application) { application.installEventFilter(new Placer(&application)); }

}  // namespace forms
