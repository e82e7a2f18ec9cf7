#include "DocumentFrame.h"

#include "Application.h"
#include "Document.h"
#include "FileDialogs.h"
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
    setCentralWidget(&view);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* saveAction = file->addAction(QStringLiteral("&Save"), this, [this] { save(); });
    saveAction->setObjectName(QStringLiteral("mnuFileSave"));
    saveAction->setShortcut(QKeySequence::Save);
    QAction* closeAction = file->addAction(QStringLiteral("&Close"), this, [this] { closeDocument(); });
    closeAction->setObjectName(QStringLiteral("mnuFileClose"));
    closeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    resize(room * 2 / 3);
}

void DocumentFrame::release() {
    if (m_view && m_view->parentWidget()) {
        takeCentralWidget();
        m_view->setParent(nullptr);
    }
    m_view = nullptr;
    hide();
    deleteLater();
}

// A document never saved is saved under a name the user chooses.
bool DocumentFrame::save() {
    const auto document = m_document.lock();
    if (!document) return false;
    try {
        if (!document->FullName().contains(QLatin1Char('/'))) return showFileDialog(kFileSaveAsDialog, document->Application()) != 0;
        document->Save();
        return true;
    } catch (const rt::Error& e) {
        prompt::service().messageBox(e.description(), prompt::style::Exclamation, windowTitle());
        return false;
    }
}

bool DocumentFrame::closeDocument() {
    const auto document = m_document.lock();
    if (!document) return true;
    if (!document->Saved()) {
        const qint32 answer = prompt::service().messageBox(
            QStringLiteral("Do you want to save the changes to ") + document->Name() + QStringLiteral("?"),
            prompt::style::YesNoCancel | prompt::style::Exclamation, windowTitle());
        if (answer == prompt::answer::Cancel || (answer == prompt::answer::Yes && !save())) return false;
    }
    return document->Close(false);
}

void DocumentFrame::closeEvent(QCloseEvent* event) {
    // The frame goes with its document's window; a kept document keeps it open.
    event->ignore();
    closeDocument();
}

}  // namespace word
