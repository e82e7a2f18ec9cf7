#pragma once
// The window of a document that a shown word processor opens for the user (File > New and
// File > Open of the outside instance): the document's view under a File menu that saves
// and closes it, two thirds of the screen in size. Closing it, by the menu or the close box,
// asks first when the document has changes.
#include <QMainWindow>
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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool save();
    bool closeDocument();

    std::weak_ptr<Document> m_document;
    StoryView* m_view;
};

}  // namespace word
