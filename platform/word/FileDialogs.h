#pragma once
// The word processor's Save As and Print dialogs: they act on the active document. The
// user names the file: the name to save under, or the PDF file the stand-in prints into.
// Tests answer through a handler instead of the file chooser.
#include <QString>
#include <functional>

namespace word {

class Application;

constexpr qint32 kFileSaveAsDialog = 84, kFilePrintDialog = 88;

// The file named for a dialog, from the name suggested; an empty one cancels.
using FileNameAnswer = std::function<QString(qint32 dialog, const QString& suggested)>;
// Replaces the file chooser with the handler (none restores it); returns the previous one.
FileNameAnswer setFileNameAnswer(FileNameAnswer answer);

bool isFileDialog(qint32 type);
// Shows the dialog: -1 when the document was saved or printed, 0 when it was cancelled.
// Without an active document it raises 4605.
qint32 showFileDialog(qint32 type, const Application& application);

}  // namespace word
