#pragma once
// modProcMonMessages: a process of the system announces itself to the process monitor
// by posting its main window (captioned "QNMTProcMon") a message whose number names the
// sender's role, with the sender's process id as the first parameter and 0 as the second.
#include "platform/win/Windows.h"

#include <QString>

namespace modProcMonMessages {

// The window classes of the monitor's main window, as it runs installed and in a
// development session; the monitor registers its window under one of them.
inline constexpr const char* kMonitorClass = "QNMTProcMonWindow";
inline constexpr const char* kMonitorDevClass = "QNMTProcMonDevWindow";
inline constexpr const char* kMonitorCaption = "QNMTProcMon";

// The announcements (WM_USER + 1 to + 12).
enum : win::UINT {
    PM_WORD = win::WM_USER + 1,
    PM_STATE = win::WM_USER + 2,
    PM_REQUESTSERVER1 = win::WM_USER + 3,
    PM_REQUESTSERVER2 = win::WM_USER + 4,
    PM_REQUESTSERVER3 = win::WM_USER + 5,
    PM_IDLEWATCH1 = win::WM_USER + 6,
    PM_IDLEWATCH2 = win::WM_USER + 7,
    PM_IDLEWATCH3 = win::WM_USER + 8,
    PM_QUILLONMT = win::WM_USER + 9,
    PM_GLOBALTRACER = win::WM_USER + 10,
    PM_TEMPLATECHOOSER = win::WM_USER + 11,
    PM_STARTWATCHING = win::WM_USER + 12,
};

// The monitor's window, 0 when it is not found (logged).
win::HWND ProcMonHwnd();
// Posts without waiting; a missing monitor is only logged.
void PostMessageToMonitor(qint32 message);

}  // namespace modProcMonMessages
