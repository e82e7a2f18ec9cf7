#pragma once
// The word processor's file dialogs: New and Open make a document in a window of its own,
// Save As and Print act on the active document. The user names the file: the template a
// new document starts from, the document to open, the name to save under, or the PDF file
// Print writes when the user picks no system printer (or the system has none). Only the kinds the stand-in reads are offered: rich text, its
// documents and its templates. Tests answer through a handler instead of the file chooser.
#include <QString>
#include <functional>

namespace word {

class Application;

constexpr qint32 kFileNewDialog = 79, kFileOpenDialog = 80, kFileSaveAsDialog = 84, kFilePrintDialog = 88;

// The file named for a dialog, from the name suggested; an empty one cancels.
using FileNameAnswer = std::function<QString(qint32 dialog, const QString& suggested)>;
// Replaces the file chooser with the handler (none restores it); returns the previous one.
FileNameAnswer setFileNameAnswer(FileNameAnswer answer);

bool isFileDialog(qint32 type);
// Shows the dialog: -1 when the document was made, opened, saved or printed, 0 when it
// was cancelled. Save As and Print raise 4605 without an active document.
qint32 showFileDialog(qint32 type, Application& application);

}  // namespace word
