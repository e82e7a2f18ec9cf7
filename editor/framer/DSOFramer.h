#pragma once
// The document framer: the area of the main window that shows the word processor's
// document (the stand-in's view of it). The editor calls its members by dispatch
// identifier, as it calls the framer control, and hears its focus and activation events.
// As the document object's framer it holds one document of the word processor it serves.
#include "editor/document/Framer.h"
#include "platform/com/Events.h"

#include <QPointer>
#include <QSet>
#include <QVariant>
#include <QVariantList>
#include <QWidget>

class QMenu;
class QMenuBar;
class QVBoxLayout;

namespace word {
class Application;
}

namespace editor {

class DSOFramer : public QWidget, public Framer {
    Q_OBJECT
public:
    static constexpr qint32 kDispCaption = 65556;    // property put: a text
    static constexpr qint32 kDispTitlebar = 65547;   // property put: a Boolean
    static constexpr qint32 kDispCommand = 65554;    // method: a command number and its arguments
    static constexpr qint32 kCmdLockServer = 28675;  // with a Boolean: lock (True) or release
    static constexpr qint32 kCmdGetContents = 28673; // False, a format name; answers the bytes
    static constexpr qint32 kDispShowDialog = 65550;   // method: a file dialog type (2 Save As, 4 Print)
    static constexpr qint32 kDispEnableFileCommand = 65551;  // property put: a file command and a Boolean

    explicit DSOFramer(QWidget* parent = nullptr);
    ~DSOFramer() override;

    // Calls a member by its dispatch identifier; an unknown one raises 438.
    QVariant Invoke(qint32 dispId, const QVariantList& arguments = {});
    QVariant Property(qint32 dispId) const { return m_properties.value(dispId); }
    bool ServerLocked() const { return m_locked; }
    // Whether a command of the file menu is enabled (all are until one is switched off).
    bool FileCommandEnabled(qint32 nCommand) const { return !m_disabledFileCommands.contains(nCommand); }
    // The file menu's commands: new, open, close, save, save as, print, print preview.
    enum FileCommand : qint32 {
        fileNew = 0, fileOpen = 1, fileClose = 2, fileSave = 3, fileSaveAs = 4, filePrint = 5, filePrintPreview = 8
    };
    // The file menu's entries in its order, each with its command, before its Exit.
    struct FileMenuItem {
        FileCommand command;
        const char* text;
    };
    static constexpr FileMenuItem kFileMenu[] = {{fileNew, "New"},          {fileOpen, "Open..."},   {fileClose, "Close"},
                                                 {fileSave, "Save"},        {fileSaveAs, "Save As..."}, {filePrint, "Print..."},
                                                 {filePrintPreview, "Print Preview"}};
    static constexpr const char* kFileMenuExit = "Exit";
    // The user chose a command of the file menu: an enabled one is offered to the owner
    // (OnFileCommand), and unless the owner cancels it the framer carries it out itself:
    // new and close on the hosted document, save as and print through its dialogs, the
    // preview in a window of its own.
    void ChooseFileCommand(qint32 nCommand);
    // The file menu's Exit (Alt+F4): the window the framer sits in is closed as by the user.
    void CloseWindow();
    // The row of the file menu is at least this high (pixels), so that a bar laid over its
    // right part covers none of the document.
    void ReserveTopEdge(int pixels);

    // The view of the document shown (null shows nothing); its owner keeps it, and the
    // framer gives it back when it shows another or ends.
    void SetDocumentView(QWidget* view);
    QWidget* DocumentView() const { return m_view; }
    // The contents in a format, for the auto-save; the document object supplies them.
    std::function<QByteArray(const QString& format)> contents;
    // Shows a file dialog of the document: the word processor's own (ShowWordDialog) unless
    // replaced.
    std::function<void(qint32 dialogType)> showDialog;
    // The word processor's Save As (2) or Print (4) dialog for the hosted document; without
    // one it raises 91, another type raises 5.
    void ShowWordDialog(qint32 dialogType);
    // The hosted document's pages as they would print, until the user closes the preview
    // (OnPrintPreviewExit then); without a document it raises 91.
    void ShowPrintPreview();

    // The word processor whose documents the framer hosts; none makes CreateNew and Open
    // fail as a creation without a server does.
    void SetServer(std::shared_ptr<word::Application> application) { m_server = std::move(application); }

    // ---- Framer
    void CreateNew(const QString& progId) override;
    void Open(const QString& document, const QString& progId) override;
    word::DocumentPtr ActiveDocument() const override { return m_active; }
    void Close() override;
    void SetFocus() override;
    void Activate() override;
    bool Visible() const override { return !isHidden(); }
    void SetVisible(bool visible) override { setVisible(visible); }
    qint32 Top() const override;
    void SetTop(qint32 top) override;

    // The keyboard focus came into the framer or its document view, or left both.
    com::Event<> GotFocus;
    com::Event<> LostFocus;
    // The window the framer is made in became the program's active window (True) or another
    // window took the activation from it (False): a window of another program, or one of
    // this program's own. A window that is hidden or closed fires nothing.
    com::Event<bool&> OnActivationChange;
    com::Event<qint32&, bool&> OnFileCommand;
    // A document came into the framer (its file name, empty for a new one) or left it.
    com::Event<QString&, word::DocumentPtr&> OnDocumentOpened;
    com::Event<> OnDocumentClosed;
    com::Event<> OnPrintPreviewExit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVBoxLayout* m_layout;
    QPointer<QWidget> m_view;
    QPointer<QWidget> m_activationWindow;
    QMap<qint32, QVariant> m_properties;
    bool m_locked = false;
    std::shared_ptr<word::Application> m_server;
    word::DocumentPtr m_active;

    word::Application& server() const;
    bool Holds(const QWidget* widget) const;
    void host(word::DocumentPtr document, QString file);
    QSet<qint32> m_disabledFileCommands;
    QMenu* m_fileMenu;
    QMenuBar* m_menuBar;
    void MakeFileMenu();
};

}  // namespace editor
