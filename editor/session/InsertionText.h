#pragma once
// The insertion text: what the user typed into the document while a dialog opened from
// a key is handed to that dialog instead, with the key's character in front. Arming
// notes where the cursor stood and how long the document was; the dialog's check cuts
// what was typed since.
#include <QString>
#include <QtGlobal>

namespace modQuillonMT {

void PreserveInsertionText(qint16 nKeyCode, qint16 nShift);
QString NewDialogInsertionText();
void SaveCurrentSelectionStart();
void SetControlKeyDownString(qint16 nKeyCode, qint16 nShift);
bool CheckForInsertionText();
QString DeleteInsertSinceLastSelectionCheck();
QString KeyDownString();

}  // namespace modQuillonMT
