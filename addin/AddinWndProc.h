#pragma once
// The add-in's hidden message window: its procedure is replaced so that the editor's posted
// command messages (1105 to 1124) become calls on the current document object.
#include "platform/win/Types.h"

#include <memory>

namespace addin {

class clsQuillonDoc;

// Subclasses the window for the document object, undoing an earlier subclassing first.
void SetWndProc(win::HWND hWnd, std::shared_ptr<clsQuillonDoc> objDoc);
void ResetWindowProc();
win::LRESULT NewWindowProc(win::HWND hWnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// How long a command that arrives while the thread cannot take it is reposted.
inline constexpr quint32 kRepostLimitMs = 2000;

}  // namespace addin
