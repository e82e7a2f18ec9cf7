#pragma once
// The runtime's modal Show: the caller waits in a nested event loop until the form is hidden
// (or destroyed), not until it is unloaded, so the form and its values outlive the wait.
#include <QWidget>
#include <functional>

namespace forms {

// Shows the window (with `show`, else QWidget::show) and returns once it is hidden again; at
// once when showing left it hidden.
void showUntilHidden(QWidget& window, const std::function<void()>& show = {});

}  // namespace forms
