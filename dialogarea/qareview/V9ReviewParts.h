#pragma once
// The outside parts the program gives the version-9 dialog: the review-grid library's
// grading grid HeaderCtl, made by its identifier (error 429 until
// reviewgrid::registerHeaderCtl ran) and placed on the control, and the criterion picker
// over the review dialogs' smart combo box, filled from the grading criteria file.
#include "V9ReviewLinks.h"

namespace qareview {

std::unique_ptr<V9GradeGrid> NewHeaderCtl(QWidget* parent);
std::unique_ptr<CriteriaPicker> NewSmartCombobox();

}  // namespace qareview
