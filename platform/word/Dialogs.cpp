/*
 * Picks what answers a built-in dialog number and returns its result. Show and Display lead to
 * runDialog(), which asks an installed handler first, then the window chosen by windowOf(), and
 * last a plain box with OK and Cancel. The handler is shared by the whole program, so whoever
 * replaces it should put back the one setDialogAnswer() returned.
 */
#include "Dialogs.h"

#include "Application.h"
#include "AutoCorrectDialog.h"
#include "CustomizeKeyboard.h"
#include "FileDialogs.h"
#include "MacrosDialog.h"
#include "OptionsDialog.h"
#include "SpellingDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace word {
namespace {
// A local static is built on first use, so a handler can be set even during start-up of other
// static objects.
DialogAnswer& answer() {
    static DialogAnswer handler;
    return handler;
}

qint32 placeholder(qint32 type) {
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Word"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Dialog %1").arg(type)));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return dialog.exec() == QDialog::Accepted ? -1 : 0;
}

// The window of a dialog number; none for a number the stand-in has no window for.
std::function<qint32()> windowOf(qint32 type, Application* application) {
    // Tested before the application, because this window needs none.
    if (type == kAutoCorrectDialog) return showAutoCorrectDialog;
    if (!application) return {};
    // The functions below hold the application by reference, so they must run while it exists;
    // Display() runs them at once.
    Application& app = *application;
    switch (type) {
    case kFileNewDialog:
    case kFileOpenDialog: return [type, &app] { return showFileDialog(type, app); };
    case kMacrosDialog: return [&app] { return showMacrosDialog(app); };
    case kCustomizeKeyboardDialog: return [&app] { return showCustomizeKeyboard(app); };
    case kSpellingDialog: return [&app] { return showSpellingDialog(*app.ActiveDocument()); };
    case kOptionsDialog: return [&app] { return showOptionsDialog(app); };
    default: return {};
    }
}
}  // namespace

DialogAnswer setDialogAnswer(DialogAnswer handler) {
    // Moved out before the new handler goes in, or the previous one would be lost.
    DialogAnswer previous = std::move(answer());
    answer() = std::move(handler);
    return previous;
}

qint32 runDialog(qint32 type, const std::function<qint32()>& window) {
    if (answer()) return answer()(type);
    // An empty function means no window was found for the number.
    return window ? window() : placeholder(type);
}

qint32 Dialog::Show() {
    // Save As and Print are answered in tests by the file named (FileDialogs.h).
    if (m_application && (m_type == kFileSaveAsDialog || m_type == kFilePrintDialog)) return showFileDialog(m_type, *m_application);
    return Display();
}

qint32 Dialog::Display() { return runDialog(m_type, windowOf(m_type, m_application)); }

}  // namespace word
