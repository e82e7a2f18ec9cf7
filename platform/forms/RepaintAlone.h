#pragma once
// Shows a widget's new look at once, and only its own: QWidget::repaint brings the whole
// window up to date, which paints a document laid out afresh beside a status line.
#include <QWidget>

namespace forms {

// The widget and its children painted into their window's store and shown now. Where the
// window is not on the screen yet, the widget is marked for its first paint.
void repaintAlone(QWidget& widget);

}  // namespace forms
