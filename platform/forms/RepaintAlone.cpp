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
    // What lies outside the store (a widget wider than its window, a window grown since its
    // last paint) is left to the window's next paint, which sizes the store again.
    const QRect place = QRect(at, widget.size()) & QRect(QPoint(), store->size());
    if (place.isEmpty()) {
        widget.update();
        return;
    }
    const QRegion region(place);
    store->beginPaint(region);
    {
        QPainter painter(store->paintDevice());
        painter.setClipRegion(region);
        // Its own background first: what the widget showed before does not stay beneath.
        widget.render(&painter, at, QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    store->endPaint();
    store->flush(region, window->windowHandle());
}

}  // namespace forms
