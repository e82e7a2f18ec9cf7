#pragma once
// modLauncher: the editor's own command-line parameters after a restart, as the
// command-line parser hands them over: PID= (the word processor's process id, given to
// the main window) and USERSHUTDOWN= (True or False, or a number).
#include <QString>
#include <functional>

namespace modLauncher {

// The main window's SetWordPID, set by the editor's start-up before it parses its line.
void SetWordPIDReceiver(std::function<void(const QString& processId)> receiver);

// False until USERSHUTDOWN= says otherwise.
bool UserShutDown();
// Never raises: a bad value is logged and the flag keeps what it had.
void AssignCommandlineParm(const QString& name, const QString& value);

}  // namespace modLauncher
