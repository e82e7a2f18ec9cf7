#pragma once
// The editor's command window, which other programs reach through the handle the editor
// leaves in a file of the application folder.
#include "platform/win/Types.h"

#include <QLatin1StringView>

namespace ContainerWindow {

// The file's first line is the handle.
inline constexpr QLatin1StringView kHandleFile{"QNMTMessageHwnd.txt"};

// The handle of the file's first line; 0 when it cannot be read.
win::HWND HwndQNMT();

}  // namespace ContainerWindow
