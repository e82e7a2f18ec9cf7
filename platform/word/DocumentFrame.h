#pragma once
// The window of a document that a shown word processor opens for the user (File > New and
// File > Open of the outside instance): the document's view under the menus a word
// processor's window has, two thirds of the screen in size. File: New, Open, Save, Save As,
// Print, Print Preview, Close; Edit: Undo, Redo, Cut, Copy, Paste, Select All, Find,
// Replace; Format: Bold, Italic, Underline, Font; each the view's or the application's own
// command. Closing it, by the menu or the close box, asks first when the document has changes.
#include <QMainWindow>
#include <functional>
#include <memory>

namespace word {

class Document;
class StoryView;

class DocumentFrame : public QMainWindow {
    Q_OBJECT
public:
    DocumentFrame(const std::shared_ptr<Document>& document, StoryView& view);
    // Gives the view back to its window before the frame goes (deleted later: it may be
    // closing from its own menu).
    void release();
    // Closes the document, asking first when it has changes ("Do you want to save the
    // changes to …?": Yes saves it, under a name chosen when it has none); false when the
    // user kept it (Cancel, or no name chosen).
    bool closeDocument();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void makeMenus();
    bool save();
    // Runs a file dialog on this window's document; a refused one shows its message.
    bool fileDialog(qint32 type);
    bool guarded(const std::function<bool()>& action);

    std::weak_ptr<Document> m_document;
    StoryView* m_view;
};

}  // namespace word
