#pragma once
// The state object's two helper programs as the editor starts them: the release downloader
// when a newer release is known, and the system-state logger after each login. Each comes
// from the module folder and gets the KEY=value pairs the state object built, one argument
// each (no shell reads them, so a folder with blanks needs no quotes); neither is waited for.
namespace QNMTState {
struct SessionOperations;
}

namespace editor {

// Gives the session both starters, each taking the module folder of the moment. The
// logger's failed start reaches the login's end, which logs it; the downloader's is logged
// here and the release check goes on.
void SupplyHelperPrograms(QNMTState::SessionOperations& operations);

}  // namespace editor
