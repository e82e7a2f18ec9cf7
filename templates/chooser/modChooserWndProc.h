#pragma once
// The chooser's message window "frmChooser": the word-processor side of a preview
// cancels (WM_USER+1), inserts (+2) or goes back to choosing (+3) through it. While the
// thread is inside a sent message or may raise no event, those three wait: reposted
// with the time of the first refusal in lParam, and dropped after 2000 ms.
#include "platform/win/Windows.h"

namespace templates {

class FrmTemplateChooser;

namespace modChooserWndProc {

constexpr win::UINT WM_CHOOSER_CANCEL = win::WM_USER + 1, WM_CHOOSER_INSERT = win::WM_USER + 2,
                    WM_CHOOSER_CHOOSE = win::WM_USER + 3;

// Subclasses the window; its commands go to chooserWindow.
void SetWndProc(win::HWND& hwnd, FrmTemplateChooser* chooserWindow);
void ResetWindowProc();
win::LRESULT NewWindowProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
bool RepostMessage(win::UINT msg);
bool MessageRequiresFilterCheck(win::UINT msg);
bool ChooserAddinOperation(win::UINT msg);
// Stamps a first refusal into lParam; true once more than 2000 ms have passed since.
bool RepostTimeOut(win::LPARAM& lParam);

// A hidden top-level window captioned "frmChooser", subclassed for chooserWindow; 0 on failure.
win::HWND LoadMessageWindow(FrmTemplateChooser* chooserWindow);

}  // namespace modChooserWndProc

}  // namespace templates
