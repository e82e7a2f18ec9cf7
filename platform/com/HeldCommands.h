#pragma once
// Commands a window's procedure puts off while a modal box is up.
#include "platform/win/Windows.h"

namespace com {

// A command that must wait while a modal box is up waits for the box, however long it stays:
// it is posted again a moment later with a clear lParam, so a limit on reposts counts only
// from the box's close, and nothing is lost to a person who reads a box slowly. True when a
// modal loop runs and the command was put off so.
bool holdWhileModal(win::HWND window, win::UINT message, win::WPARAM wParam);

}  // namespace com
