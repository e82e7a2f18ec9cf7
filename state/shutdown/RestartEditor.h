#pragma once
// The state program asks the editor to restart through the editor's command window.
#include "ShutdownHost.h"

namespace QNMTState {

// Without the editor's window: the editor is ended and started again through the host.
void PostRestartQNMTMessage(ShutdownHost& host, qint32 wParam);

}  // namespace QNMTState
