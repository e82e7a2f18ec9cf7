#pragma once
// The word processor's file dialogs: New and Open make a document in a window of its own,
// Save As and Print act on the active document. The user names the file: the template a
// new document starts from (New offers a blank document first), the document to open, the
// name and type to save under, or the PDF file Print writes when the user picks no system
// printer (or the system has none). Open offers the kinds the stand-in reads and all files;
// Save As saves in the type chosen, adding its extension to a name without it. The choosers
// start in the folder last used, else the user's documents folder. Tests answer through a
// handler instead of the chooser.
#include <QString>
#include <functional>

namespace word {

class Application;

constexpr qint32 kFileNewDialog = 79, kFileOpenDialog = 80, kFileSaveAsDialog = 84, kFilePrintDialog = 88;

// The file named for a dialog, from the name suggested; an empty one cancels. For New,
// the Normal template's file names the blank document. A name answered for Save As has
// the type its extension says (rich text without one).
using FileNameAnswer = std::function<QString(qint32 dialog, const QString& suggested)>;
// Replaces the file chooser with the handler (none restores it); returns the previous one.
FileNameAnswer setFileNameAnswer(FileNameAnswer answer);

// Options.DefaultFilePath(0), else the user's documents folder (the home folder without one).
QString UserDocumentsFolder();

bool isFileDialog(qint32 type);
// Shows the dialog: -1 when the document was made, opened, saved or printed, 0 when it
// was cancelled. Save As and Print raise 4605 without an active document.
qint32 showFileDialog(qint32 type, Application& application);

}  // namespace word
