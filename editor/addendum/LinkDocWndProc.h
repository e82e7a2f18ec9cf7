#pragma once
// modLinkDocWndProc: the link preview's window procedure, as an event filter on its
// window. Deactivating the window, and closing it from its frame, empty the clipboard.
#include <functional>

class QWidget;

namespace addendum::modLinkDocWndProc {

// Installs the filter; emptyClipboard runs at each deactivation and at the close, after
// which the filter leaves the window alone.
void SetWndProc(QWidget& window, std::function<void()> emptyClipboard);

}  // namespace addendum::modLinkDocWndProc
