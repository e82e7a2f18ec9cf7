#pragma once
// The window texts the recorder stores and the player compares.
#include "platform/win/Types.h"

#include <QString>

namespace recorder {

// The caption, at most 79 characters; empty for no window or no caption.
QString sfnWindowText(win::HWND window);
// The caption, "***NONE" for an empty one, empty (logged) for a handle that is no window.
QString sfnWindowIDString(win::HWND window);

}  // namespace recorder
