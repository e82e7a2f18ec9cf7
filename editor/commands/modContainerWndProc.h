#pragma once
// modContainerWndProc: the editor's command window "QuillonMT SubClass Window" and its
// window procedure. Every command arrives as WM_USER + n; each message is traced, a
// server command is refused while the session works offline, a command that arrives
// inside a send from another thread or process (or while the thread cannot raise events)
// is reposted for at most 2000 ms, and then its row runs. A string travels with a command
// as a key of the window's string collection.
#include "platform/win/Types.h"

#include <QString>
#include <functional>

namespace modContainerWndProc {

// The hidden command window (frmSubClass); Unload destroys it.
class frmSubClass {
public:
    frmSubClass();
    ~frmSubClass();
    frmSubClass(const frmSubClass&) = delete;
    frmSubClass& operator=(const frmSubClass&) = delete;
    win::HWND hWnd() const { return m_hWnd; }

private:
    win::HWND m_hWnd = 0;
};

inline constexpr const char* kCaption = "QuillonMT SubClass Window";
inline constexpr win::DWORD kRepostLimitMs = 2000;

// A command's row: what the command does (wParam as the sender gave it).
using CommandRow = std::function<void(win::WPARAM wParam)>;
// Rows are the work-flow, window and review commands'; a command without one is traced. An
// empty row takes the command's row away.
void SetCommandRow(win::UINT uMsg, CommandRow row);
bool HasCommandRow(win::UINT uMsg);
// What the filters ask of the session: whether it works offline; the main window's active
// control's name ("" for none).
void SetWorkingOfflineSource(std::function<bool()> source);
void SetActiveControlSource(std::function<QString()> source);

void SetPrevWndProc(win::HWND hWnd);
// Puts the previous window procedure back on the command window.
void RestorePrevWndProc();
win::LRESULT NewWindowProc(win::HWND hWnd, win::UINT uMsg, win::WPARAM wParam, win::LPARAM lParam);
qint32 AddStringToPass(const QString& sString);
// The string a command's wParam names; an unknown key raises 5.
QString StringPassed(win::WPARAM wParam);

bool OnlineOperation(win::UINT uMsg);
bool OperationAllowed(win::UINT uMsg);
bool MessageRequiresFilterCheck(win::UINT uMsg);
bool RepostMessage(win::UINT uMsg);
// lParam 0: stamps it with the tick count and answers False; else True once more than
// 2000 ms passed since the stamp (the difference taken modulo 2^32).
bool RepostTimeOut(win::LPARAM& lParam);

}  // namespace modContainerWndProc
