#pragma once
// The editor's command window, which other programs reach through the handle the editor
// leaves in a file of the application folder.
#include "platform/win/Types.h"

#include <QLatin1StringView>

namespace ContainerWindow {

// The file's first line is the handle.
inline constexpr QLatin1StringView kHandleFile{"QNMTMessageHwnd.txt"};

constexpr win::UINT WM_RESTARTQNMT = 0x0400 + 25;  // 1049

// The handle of the file's first line; 0 when it cannot be read.
win::HWND HwndQNMT();

}  // namespace ContainerWindow
