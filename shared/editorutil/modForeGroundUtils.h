#pragma once
// modForeGroundUtils: brings a window to the foreground also when the calling thread
// does not own the foreground.
#include "platform/win/Types.h"

#include <QString>

namespace modForeGroundUtils {

// True when the window is in the foreground afterwards; with show an iconic window is
// restored and any other shown. Never raises.
bool ForceForegroundWindow(win::HWND window, bool show);
// The caption, "***NONE" when empty, "" when it cannot be read (logged).
QString sfnWindowText(win::HWND window);

}  // namespace modForeGroundUtils
