#pragma once
// The grading grid the program gives the version-9 control: the review-grid library's
// HeaderCtl, made by its identifier (error 429 until reviewgrid::registerHeaderCtl ran)
// and placed on the control.
#include "V9ReviewLinks.h"

namespace qareview {

std::unique_ptr<V9GradeGrid> NewHeaderCtl(QWidget* parent);

}  // namespace qareview
