#pragma once
// modCrashRecovery: the crash-recovery program's command line, its logs and the hook of
// its window; modWndProc: the hooked window procedure.
#include "platform/win/Windows.h"

#include <QString>
#include <functional>

namespace modCrashRecovery {

void AssignCommandlineParm(const QString& name, const QString& value);
// The editor passes APPPATH, LOGROOT and RESTART, each with a value: a start without them
// is none of its, and ends and restarts nothing.
bool CallersArgumentsGiven(const QString& commandLine);
// Continues the session's logs of the root in the application folder's Logs.
void InitInformationalLogs(const QString& logRoot);
// Keeps the window's procedure and puts modWndProc::NewWindowProc in its place; closed is
// called once the window has gone.
void SetWndProc(win::HWND window, std::function<void()> closed);

}  // namespace modCrashRecovery

namespace modWndProc {

// WM_CLOSE: the kept procedure back, "Closing window" traced, the message handed on.
win::LRESULT NewWindowProc(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

}  // namespace modWndProc
