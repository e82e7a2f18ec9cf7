/*
 * Wraps a document's view in a window with File, Edit and Format menus. Edit and Format entries
 * are passed to the view as commands, while File entries act on the document, mostly through
 * dialogs. The document is held weakly, so each action locks it first and does nothing when it is
 * gone. Runtime errors from dialogs, saving and preview layout end in a message box, and the
 * boolean results decide whether a close may go on.
 */
#include "DocumentFrame.h"

#include "Application.h"
#include "Document.h"
#include "FileDialogs.h"
#include "PrintPreview.h"
#include "StoryView.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Error.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

namespace word {

DocumentFrame::DocumentFrame(const std::shared_ptr<Document>& document, StoryView& view)
    : m_document(document), m_view(&view) {
    setObjectName(QStringLiteral("DocumentFrame"));
    // The frame becomes the view's parent and would delete it along with itself; release() takes
    // the view out beforehand.
    setCentralWidget(&view);
    makeMenus();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the assumed room is 1024 by 768, which gives a window of 683 by 512.
    const QSize room = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    resize(room * 2 / 3);
}

void DocumentFrame::makeMenus() {
    // An entry shows the key that does the same in the view; the key stays the view's.
    const auto add = [this](QMenu* menu, const char* name, const QString& text, std::function<void()> run,
                            const QKeySequence& key = {}) {
        // Text after a tab is shown in the menu's shortcut column, but no shortcut is registered
        // by it. Registering one here as well would let the menu compete with the view for the
        // key.
        QAction* action = menu->addAction(key.isEmpty() ? text : text + QLatin1Char('\t') + key.toString(QKeySequence::NativeText),
                                          this, std::move(run));
        action->setObjectName(QLatin1String(name));
        return action;
    };
    const auto command = [this](StoryView::Command c) {
        return [this, c] {
            // Tested when the entry is chosen, not when the menu is built, because release()
            // clears the view while the frame still waits for its deletion.
            if (m_view) m_view->perform(c);
        };
    };
    const auto dialog = [this](qint32 type) { return [this, type] { fileDialog(type); }; };

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    add(file, "mnuFileNew", QStringLiteral("&New..."), dialog(kFileNewDialog));
    add(file, "mnuFileOpen", QStringLiteral("&Open..."), dialog(kFileOpenDialog));
    // Unlike the entries that merely display a key, Save and Close register theirs with
    // setShortcut, so the frame itself handles them.
    add(file, "mnuFileSave", QStringLiteral("&Save"), [this] { save(); })->setShortcut(QKeySequence::Save);
    add(file, "mnuFileSaveAs", QStringLiteral("Save &As..."), dialog(kFileSaveAsDialog));
    file->addSeparator();
    add(file, "mnuFilePrint", QStringLiteral("&Print..."), dialog(kFilePrintDialog));
    add(file, "mnuFilePrintPreview", QStringLiteral("Print Pre&view"), [this] {
        const auto document = m_document.lock();
        if (!document) return;
        // The preview receives a wrapper for its layout work, so a runtime error raised while
        // laying out pages is shown as a message instead of escaping into Qt's event handling. The
        // result of guarded is not used here.
        showPrintPreview(document, this, QStringLiteral("PrintPreview"), [this](const std::function<void()>& layOut) {
            guarded([&] {
                layOut();
                return true;
            });
        });
    });
    file->addSeparator();
    add(file, "mnuFileClose", QStringLiteral("&Close"), [this] { closeDocument(); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));

    using Command = StoryView::Command;
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    add(edit, "mnuEditUndo", QStringLiteral("&Undo"), command(Command::Undo), QKeySequence::Undo);
    add(edit, "mnuEditRedo", QStringLiteral("&Redo"), command(Command::Redo), QKeySequence(Qt::CTRL | Qt::Key_Y));
    edit->addSeparator();
    add(edit, "mnuEditCut", QStringLiteral("Cu&t"), command(Command::Cut), QKeySequence::Cut);
    add(edit, "mnuEditCopy", QStringLiteral("&Copy"), command(Command::Copy), QKeySequence::Copy);
    add(edit, "mnuEditPaste", QStringLiteral("&Paste"), command(Command::Paste), QKeySequence::Paste);
    edit->addSeparator();
    add(edit, "mnuEditSelectAll", QStringLiteral("Select A&ll"), command(Command::SelectAll), QKeySequence::SelectAll);
    edit->addSeparator();
    add(edit, "mnuEditFind", QStringLiteral("&Find..."), command(Command::Find), QKeySequence::Find);
    add(edit, "mnuEditReplace", QStringLiteral("R&eplace..."), command(Command::Replace), QKeySequence(Qt::CTRL | Qt::Key_H));

    QMenu* format = menuBar()->addMenu(QStringLiteral("F&ormat"));
    format->setObjectName(QStringLiteral("mnuFormat"));
    add(format, "mnuFormatBold", QStringLiteral("&Bold"), command(Command::Bold), QKeySequence(Qt::CTRL | Qt::Key_B));
    add(format, "mnuFormatItalic", QStringLiteral("&Italic"), command(Command::Italic), QKeySequence(Qt::CTRL | Qt::Key_I));
    add(format, "mnuFormatUnderline", QStringLiteral("&Underline"), command(Command::Underline), QKeySequence(Qt::CTRL | Qt::Key_U));
    format->addSeparator();
    add(format, "mnuFormatFont", QStringLiteral("&Font..."), command(Command::Font));
}

// Detaches the view before the frame is deleted, so whoever else holds the view can go on using
// it. The order matters: a view that was still a child at deletion would be destroyed with the
// frame.
void DocumentFrame::release() {
    if (m_view && m_view->parentWidget()) {
        takeCentralWidget();
        m_view->setParent(nullptr);
    }
    m_view = nullptr;
    hide();
    // Deletion waits for the event loop, so a release that happens during one of the frame's own
    // menu actions or its close event returns to an object that still exists.
    deleteLater();
}

// Runs the action and returns its result; a runtime error is shown to the user and becomes false,
// so callers treat it like an action not carried out. Exceptions of other types pass through.
bool DocumentFrame::guarded(const std::function<bool()>& action) {
    try {
        return action();
    } catch (const rt::Error& e) {
        prompt::service().messageBox(e.description(), prompt::style::Exclamation, windowTitle());
        return false;
    }
}

// The dialogs act on the active document: this window's.
bool DocumentFrame::fileDialog(qint32 type) {
    const auto document = m_document.lock();
    if (!document) return false;
    return guarded([&] {
        document->Activate();
        // A zero from Show becomes false. When the dialog was reached through save(), that stops
        // closeDocument() before it discards the changes.
        return document->Application().Dialogs(type).Show() != 0;
    });
}

// A document never saved is saved under a name the user chooses.
bool DocumentFrame::save() {
    const auto document = m_document.lock();
    if (!document) return false;
    // A full name without a slash has no folder yet: "Document1" leads to the Save As dialog,
    // while "/home/letter.rtf" is written directly.
    if (!document->FullName().contains(QLatin1Char('/'))) return fileDialog(kFileSaveAsDialog);
    return guarded([&] {
        document->Save();
        return true;
    });
}

// Returns true when the document is closed or already gone, false when it stays open.
bool DocumentFrame::closeDocument() {
    const auto document = m_document.lock();
    if (!document) return true;
    if (!document->Saved()) {
        const qint32 answer = prompt::service().messageBox(
            QStringLiteral("Do you want to save the changes to ") + document->Name() + QStringLiteral("?"),
            prompt::style::YesNoCancel | prompt::style::Exclamation, windowTitle());
        // Cancel keeps the document open, and so does Yes when the save fails or its dialog gives
        // no result. No falls through to the close, and the changes are dropped.
        if (answer == prompt::answer::Cancel || (answer == prompt::answer::Yes && !save())) return false;
    }
    // Saving has been settled above, hence false for saveChanges. The result can still be false,
    // when a handler of DocumentBeforeClose refuses.
    return document->Close(false);
}

void DocumentFrame::closeEvent(QCloseEvent* event) {
    // The frame goes with its document's window; a kept document keeps it open.
    event->ignore();
    closeDocument();
}

// Goes through the open documents that have their own frame and unsaved changes, asking about each
// in turn. The first one kept open ends the walk with false; those closed before it stay closed.
bool Application::closeChangedDocumentWindows() {
    check();
    // Iterates over a copy, since closing a document may change the application's list during the
    // loop. The copied pointers also keep each document alive until the walk is over.
    for (const DocumentPtr& document : std::vector<DocumentPtr>(m_documents.m_documents)) {
        const auto window = document->ActiveWindow();
        DocumentFrame* frame = window ? window->ownFrame() : nullptr;
        if (!frame || document->Saved()) continue;
        // The question comes over the window it is about.
        frame->raise();
        frame->activateWindow();
        if (!frame->closeDocument()) return false;
    }
    return true;
}

}  // namespace word
