#include "RepaintAlone.h"

#include <QBackingStore>
#include <QPainter>
#include <QWindow>

namespace forms {

void repaintAlone(QWidget& widget) {
    QWidget* window = widget.window();
    QBackingStore* store = window->backingStore();
    if (!widget.isVisible() || !widget.updatesEnabled() || widget.size().isEmpty() || !store || store->size().isEmpty() ||
        !window->windowHandle() || !window->windowHandle()->isExposed()) {
        widget.update();
        return;
    }
    // Inside a native child the store's place is that child's, not the window's.
    if (widget.nativeParentWidget() != window) {
        widget.repaint();
        return;
    }
    const QPoint at = widget.mapTo(window, QPoint());
    const QRegion region(QRect(at, widget.size()));
    store->beginPaint(region);
    {
        QPainter painter(store->paintDevice());
        // Its own background first: what the widget showed before does not stay beneath.
        widget.render(&painter, at, QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    store->endPaint();
    store->flush(region, window->windowHandle());
}

}  // namespace forms
