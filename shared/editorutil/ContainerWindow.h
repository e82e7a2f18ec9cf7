#pragma once
// modQNMTContainerMessages: the state program asks the editor to restart through the
// editor's command window, whose handle the editor leaves in "QNMTMessageHwnd.txt".
#include "ShutdownHost.h"

#include "platform/win/Types.h"

namespace QNMTState::modQNMTContainerMessages {

constexpr win::UINT WM_RESTARTQNMT = 0x0400 + 25;  // 1049

// The handle of the file's first line; 0 when it cannot be read.
win::HWND HwndQNMT();
// Without the editor's window: the editor is ended and started again through the host.
void PostRestartQNMTMessage(ShutdownHost& host, qint32 wParam);

}  // namespace QNMTState::modQNMTContainerMessages
