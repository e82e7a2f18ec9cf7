#pragma once
// modWndProc: the procedure of the state program's hidden message window, through which
// it hands work to itself by posted messages: 1025 shuts the request servers down, 1026
// delivers a stored completion, strictly in the order of the sequence numbers. Every
// other message goes to the window's previous procedure.
//
// A 1026 that comes early (a number before it missing) or while a delivery is under way
// is held, not reposted round the queue: once the delivery that it waits for returns,
// the smallest held number that may go is posted again, one at a time.
#include "MessageWindowClient.h"

#include "platform/win/Windows.h"

namespace QNMTState::modWndProc {

constexpr win::UINT QN_SHUTDOWNDBR = win::WM_USER + 1;         // 1025
constexpr win::UINT QN_DBRCOMPLETIONEVENT = win::WM_USER + 2;  // 1026

// The program-wide state object the procedure works for; null once the servers were
// shut down.
void SetQuillonClient(MessageWindowClient* objClient);
MessageWindowClient* QuillonClient();

// Resets the sequence: the next number delivered must be 1.
void Init();
void SetPrevWndProc(win::WNDPROC lPrevWndProc);
win::LRESULT NewWindowProc(win::HWND hWnd, win::UINT uMsg, win::WPARAM wParam, win::LPARAM lParam);

// The numbers waiting, smallest first (for the trace and tests).
QList<qint32> HeldMessages();

}  // namespace QNMTState::modWndProc
