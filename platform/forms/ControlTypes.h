#pragma once
// Controls of other libraries that a form's control collection creates by their
// programmatic identifier ("Library.Class"), beside the forms' own.
#include <QString>
#include <functional>

class QWidget;

namespace forms {

using ControlWidgetFactory = std::function<QWidget*(QWidget* parent)>;

// Registers (or replaces) a control type; identifiers compare without regard to case.
void registerControlType(const QString& progId, ControlWidgetFactory factory);

}  // namespace forms
