#pragma once
// qnClientCommonCode: the module that holds the request form for the cancel command of its
// window, and two helpers of the request classes.
#include "platform/win/Windows.h"

#include <QString>
#include <QStringList>

namespace clientlib {
class ClientLibrary;
class quillonPenmanTalker;
}  // namespace clientlib

namespace clientlib::qnClientCommonCode {

void SetDefaultWindowProc(ClientLibrary& library, quillonPenmanTalker& form, const win::WNDPROC& previous);
// The form's window procedure: WM_COMMAND 1025 cancels the running request; every other
// message goes to the procedure the subclassing replaced.
win::LRESULT NewWindowProc(ClientLibrary& library, win::HWND window, win::UINT message, win::WPARAM wParam,
                           win::LPARAM lParam);
void ResetPenmanTalker(ClientLibrary& library);

// True as soon as one message is not empty.
bool didEncounterError(const QStringList& messages);
// The extension of a local file holding a part of the server's file type.
QString getExtension(qint32 fileType);
// How a failed download of one of a dictation's files begins.
QString downloadErrorPrefix(qint32 utteranceID, qint32 fileType);

}  // namespace clientlib::qnClientCommonCode
