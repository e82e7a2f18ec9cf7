#pragma once
// modCaseHeader: what every part of the header area reaches through one module: the
// controller, the state object, the dialog manager and the host form of this editor, the
// current header, and the rules that classify the keystrokes of the header's controls.
#include "DialogLinks.h"
#include "shared/editorutil/clsKeyCodes.h"

class QEvent;

namespace dialogarea {
class clsDialogController;
class clsDialog;
class clsContainerForm;
}  // namespace dialogarea

namespace modCaseHeader {

using namespace dialogarea;

// The references: null before the controller's Init and after its TearDown.
void SetRefToController(clsDialogController* objController);
clsDialogController& DialogController();
void SetRefToStateMain(DialogState* objStateMain);
DialogState* StateMain();
void SetRefToDialog(clsDialog* objDialog);
clsDialog& CurrentDialog();
void SetRefToContainerForm(clsContainerForm* objForm);
clsContainerForm* ContainerForm();
// Made on first use.
clsKeyCodes& KeyCodes();

// The dialog manager's header dialog, null (logged) without one; the current header form,
// error 91 without one.
HeaderDialogLink* HeaderDialog();
HeaderInstance& CurrentHeader();
// The Alt key by itself does nothing.
void HandleShortCut(qint16 nKeyCode, qint16 nShift);
// Without a header form these do nothing.
void EnableConfirmButton();
void RecalculateConfirmState();

// The key rules. Shift states: 1 Shift, 2 Ctrl, 4 Alt.
bool EraseKeyCode(qint16 nKeyCode);
bool RetrieveValue(qint16 nKeyCode);
bool IsEnterKey(qint16 nKeyCode);
// Escape alone, pressed or released: a panel of the area (the contact list, the online search)
// leaves by it as by its Cancel, as the Windows rule has a dialog's Cancel button take it; the
// keyboard goes back where it came from and nothing of the key reaches the window below.
bool IsCancelKey(const QEvent& event);
bool IsScrollKey(qint16 nKeyCode, qint16 nShift);
bool IsControlDigit(qint16 nKeyCode, qint16 nShift);
bool IsControlV(qint16 nKeyCode, qint16 nShift);
bool IsHotKey(qint16 nKeyCode);
bool isShortCut(qint16 nKeyCode, qint16 nShift);
bool IsDialogLaunchKey(qint16 nKeyCode);
QString ShiftType(qint16 nShift);
// The typed character goes to the trace at the heavy-debug level only.
void LogKeyStroke(const QString& sSource, qint16 nKeyCode, qint16 nShift);

}  // namespace modCaseHeader
