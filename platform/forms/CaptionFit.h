#pragma once
// The forms were laid out in twips for a narrower font than the one they show here: a
// caption is shown whole all the same.
#include <QFont>
#include <QRect>

class QString;

class QWidget;

namespace forms {

// The box, widened (and, for a label, heightened) to the caption's text at the widget's
// font when it is smaller: a label of one line, a button, a check box or a date picker. A
// label grows away from the side it is aligned to, no further left than its form's edge; one
// that would run past its form's right edge and is as tall as two lines wraps in its box
// instead. Any other widget keeps its box.
QRect fittedToCaption(QWidget& widget, QRect box);

// The font set smaller, to no less than 6 points, until the text fits the width in pixels: a
// line that must keep its box (a button beside it, the form's edge) shows whole in it.
QFont fontFitting(QFont font, const QString& text, int width);

// A child widget of a control laid out by hand, placed at its box in twips and fitted as above.
void placeInTwips(QWidget& widget, double left, double top, double width, double height);

}  // namespace forms
