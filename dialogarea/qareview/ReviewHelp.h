#pragma once
// F1 in a review's grids and criteria pickers opens the help page of what they hold (the help
// set's map gives each context its page), over the window they are in.
#include <QtGlobal>

class QWidget;

namespace qareview {

// Grades, their criteria and comments; pending reasons.
inline constexpr qint32 kGradesHelpContext = 20, kReasonsHelpContext = 21;

void BindReviewHelp(QWidget& widget, qint32 context);

}  // namespace qareview
