#include "DSOFramer.h"

#include "platform/forms/Form.h"
#include "platform/forms/SizedWhenOpened.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Error.h"
#include "platform/word/Application.h"
#include "platform/word/FileDialogs.h"
#include "platform/word/PrintPreview.h"
#include "platform/word/StoryView.h"
#include "shared/trace/Procedure.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProxyStyle>
#include <QVBoxLayout>

namespace editor {

namespace {

// The menu bar without the style's lone-Alt entry into it: a bar with no access keys would
// take the typing that follows a brushed Alt as letters for its items, out of the document.
class NoAltKeyNavigation final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

}  // namespace

DSOFramer::DSOFramer(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this)), m_fileMenu(nullptr), m_menuBar(nullptr) {
    setObjectName(QStringLiteral("oFramer"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    setFocusPolicy(Qt::StrongFocus);
    // The document's focus events are the framer's as a whole: moves between the framer,
    // its menu and the view inside it are none.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const bool had = Holds(old);
        if (had == Holds(now)) return;
        had ? LostFocus.fire() : GotFocus.fire();
    });
    MakeFileMenu();
    showDialog = [this](qint32 dialogType) { ShowWordDialog(dialogType); };
    // The document's activation is that of the window the framer is made in.
    m_activationWindow = window();
    m_activationWindow->installEventFilter(this);
}

// The menu bar over the document; each item carries its command number, and a command
// switched off is greyed.
void DSOFramer::MakeFileMenu() {
    auto* bar = m_menuBar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("framerMenu"));
    auto* style = new NoAltKeyNavigation;
    style->setParent(bar);
    bar->setStyle(style);
    // No mnemonics: the editor's own Alt shortcuts keep their keys.
    m_fileMenu = bar->addMenu(tr("File"));
    forms::sizeWhenOpened(*m_fileMenu);
    for (const auto& [command, text] : kFileMenu) {
        QAction* action = m_fileMenu->addAction(tr(text));
        action->setData(qint32(command));
        // The word processor's key for Save reaches the file command, as its menu item does.
        if (command == fileSave) action->setShortcut(QKeySequence::Save);
        connect(action, &QAction::triggered, this, [this, command = command] {
            trace::Procedure proc(QStringLiteral("DSOFramer.FileMenu"));
            proc.topLevel([&] { ChooseFileCommand(command); });
        });
    }
    // The window's own close, as its close box asks for it; without a window manager this
    // is the user's way out.
    m_fileMenu->addSeparator();
    QAction* exit = m_fileMenu->addAction(tr(kFileMenuExit));
    exit->setObjectName(QStringLiteral("framerExit"));
    exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(exit, &QAction::triggered, this, [this] {
        trace::Procedure proc(QStringLiteral("DSOFramer.FileExit"));
        proc.topLevel([&] { CloseWindow(); });
    });
    m_layout->setMenuBar(bar);
}

void DSOFramer::ReserveTopEdge(int pixels) { m_menuBar->setMinimumHeight(pixels); }

void DSOFramer::CloseWindow() {
    if (auto* form = qobject_cast<forms::Form*>(window()))
        form->Unload(forms::FormControlMenu);
    else
        window()->close();
}

DSOFramer::~DSOFramer() { SetDocumentView(nullptr); }

QVariant DSOFramer::Invoke(qint32 dispId, const QVariantList& arguments) {
    switch (dispId) {
    case kDispCaption:
    case kDispTitlebar:
        if (arguments.size() != 1) rt::raise(450);
        m_properties[dispId] = arguments.front();
        return {};
    case kDispCommand: {
        if (arguments.isEmpty()) rt::raise(450);
        const qint32 command = arguments.front().toInt();
        if (command == kCmdLockServer && arguments.size() == 2) {
            m_locked = arguments.at(1).toBool();
            return {};
        }
        if (command == kCmdGetContents && arguments.size() >= 3) {
            if (!contents) rt::raise(91, rt::standardErrorText(91));
            return contents(arguments.at(2).toString());
        }
        rt::raise(5);
    }
    case kDispShowDialog:
        if (arguments.size() != 1) rt::raise(450);
        if (!showDialog) rt::raise(91, rt::standardErrorText(91));
        showDialog(arguments.front().toInt());
        return {};
    case kDispEnableFileCommand:
        if (arguments.size() != 2) rt::raise(450);
        if (arguments.at(1).toBool()) m_disabledFileCommands.remove(arguments.front().toInt());
        else m_disabledFileCommands.insert(arguments.front().toInt());
        for (QAction* action : m_fileMenu->actions())
            action->setEnabled(FileCommandEnabled(action->data().toInt()));
        return {};
    default: rt::raise(438);
    }
}

void DSOFramer::SetDocumentView(QWidget* view) {
    if (m_view == view) return;
    if (m_view) {
        m_view->removeEventFilter(this);
        m_layout->removeWidget(m_view);
        m_view->setParent(nullptr);
    }
    m_view = view;
    if (view) {
        // The document's Save key is the file menu's Save, whatever has the shortcuts.
        view->installEventFilter(this);
        m_layout->addWidget(view);
        // Shown at once, not on the next pass of the event loop, so that it can take the focus.
        if (!(view->testAttribute(Qt::WA_WState_ExplicitShowHide) && view->testAttribute(Qt::WA_WState_Hidden))) view->show();
    }
    // Focusing the framer puts the caret in the document it shows.
    setFocusProxy(view);
}

bool DSOFramer::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A window being hidden loses the activation too; the person has not gone anywhere.
    if (watched == m_activationWindow && (type == QEvent::WindowActivate || type == QEvent::WindowDeactivate)) {
        bool goingActive = type == QEvent::WindowActivate;
        if (!m_activationWindow->isHidden()) OnActivationChange.fire(goingActive);
        return false;
    }
    if (watched != m_view || event->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Save))
        return QWidget::eventFilter(watched, event);
    trace::Procedure proc(QStringLiteral("DSOFramer.FileMenu"));
    proc.topLevel([&] { ChooseFileCommand(fileSave); });
    return true;
}

bool DSOFramer::Holds(const QWidget* widget) const { return widget && (widget == this || isAncestorOf(widget)); }

word::Application& DSOFramer::server() const {
    if (!m_server || !m_server->alive()) rt::raise(429, QStringLiteral("ActiveX component can't create object"));
    return *m_server;
}

void DSOFramer::host(word::DocumentPtr document, QString file) {
    const auto window = document ? document->ActiveWindow() : nullptr;
    SetDocumentView(window ? window->widget() : nullptr);
    m_active = std::move(document);
    if (m_active) OnDocumentOpened.fire(file, m_active);
}

// A document of the one kind the editor hosts.
void DSOFramer::CreateNew(const QString&) {
    word::Application& application = server();
    Close();
    host(application.Documents().Add(), {});
}

void DSOFramer::Open(const QString& document, const QString&) {
    word::Application& application = server();
    Close();
    host(application.Documents().Open(document), document);
}

void DSOFramer::Close() {
    SetDocumentView(nullptr);
    const word::DocumentPtr document = std::exchange(m_active, nullptr);
    if (!document) return;
    if (m_server && m_server->alive()) document->Close();
    OnDocumentClosed.fire();
}

void DSOFramer::ChooseFileCommand(qint32 nCommand) {
    if (!FileCommandEnabled(nCommand)) return;
    bool cancel = false;
    OnFileCommand.fire(nCommand, cancel);
    if (cancel) return;
    switch (nCommand) {
    case fileNew: CreateNew({}); break;
    case fileClose: Close(); break;
    case fileSaveAs: Invoke(kDispShowDialog, {2}); break;
    case filePrint: Invoke(kDispShowDialog, {4}); break;
    case filePrintPreview: ShowPrintPreview(); break;
    default: break;  // nothing of its own
    }
}

void DSOFramer::ShowWordDialog(qint32 dialogType) {
    if (dialogType != 2 && dialogType != 4) rt::raise(5, rt::standardErrorText(5));
    if (!m_active) rt::raise(91, rt::standardErrorText(91));
    // The dialogs act on the active document: make it the framer's.
    m_active->Activate();
    m_active->Application().Dialogs(dialogType == 2 ? word::kFileSaveAsDialog : word::kFilePrintDialog).Show();
}

void DSOFramer::ShowPrintPreview() {
    if (!m_active) rt::raise(91, rt::standardErrorText(91));
    // A word processor that died meanwhile leaves the pages blank and its error logged.
    word::showPrintPreview(m_active, this, QStringLiteral("framerPrintPreview"), [](const std::function<void()>& layOut) {
        trace::Procedure proc(QStringLiteral("DSOFramer.PrintPreview"));
        proc.logged(layOut);
    });
    OnPrintPreviewExit.fire();
}

void DSOFramer::SetFocus() {
    if (m_view) m_view->setFocus();
}

void DSOFramer::Activate() {
    activateWindow();
    SetFocus();
}

qint32 DSOFramer::Top() const { return qint32(forms::toTwips(y())); }
void DSOFramer::SetTop(qint32 top) { move(x(), forms::toPixels(top)); }

}  // namespace editor
