#pragma once
// The Find and Replace dialog of a document's view (Ctrl+F, Ctrl+H): Find Next looks for
// the text after the selection and selects it, going round the document once; Replace
// replaces the selected match and finds the next; Replace All replaces every match as one
// undo step. What it did not find, and how many it replaced, it says on its status line.
#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace word {

class Document;
class Find;

class FindDialog : public QDialog {
    Q_OBJECT
public:
    FindDialog(Document& document, QWidget* parent);
    // Shows the dialog over its owner, with the Replace row and buttons when asked, the
    // selected text (when it is one line) as the text to find.
    void showFor(bool replace);
    bool findNext();
    void replaceOne();
    void replaceAll();

signals:
    // A match was selected: the view brings it into sight.
    void matchSelected();

private:
    void setUp(Find& find) const;
    // Runs a button's action; a refused edit shows the word processor's message.
    void guarded(const std::function<void()>& action);
    Document& m_document;
    QLineEdit* m_what;
    QLineEdit* m_with;
    QLabel* m_withLabel;
    QCheckBox* m_matchCase;
    QCheckBox* m_wholeWord;
    QPushButton* m_replace;
    QPushButton* m_replaceAll;
    QLabel* m_status;
};

}  // namespace word
