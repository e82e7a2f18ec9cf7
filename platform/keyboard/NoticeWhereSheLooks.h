#pragma once
// The notice of keys not taken stands where she looks: in the status bar of the window she
// is in or, in a full window that shows none (the work queue's legend stands in its place),
// along that window's foot, until she has acted after reading it.
class QWidget;

namespace forms {

// Installs the rule on the application, once.
void showNoticesWhereSheLooks();

// A bar that shows the notice itself (a status bar): a window where it shows needs no foot.
void showsTheNotice(QWidget& bar);

}  // namespace forms
