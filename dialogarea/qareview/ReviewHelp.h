#pragma once
// F1 in a review's grids and criteria pickers opens the help page the help set has about
// what they hold (grades, their criteria and comments; pending reasons), over the window they
// are in.
#include <QtGlobal>

class QWidget;

namespace qareview {

void BindReviewHelp(QWidget& widget);

}  // namespace qareview
