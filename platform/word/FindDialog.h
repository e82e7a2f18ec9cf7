#pragma once
// The Find and Replace dialog of a document's view (Ctrl+F, Ctrl+H): Find Next looks for
// the text after the selection and selects it. A search goes from where it began to the
// document's end; begun past the start, it asks there whether to go on from the start, up
// to where it began. At its end it says it has finished searching the document (the word
// processor's rule), and the next Find Next begins a new search. Replace replaces the
// selected match and finds the next; Replace All replaces every match as one undo step.
// What it did not find, and how many it replaced, it says on its status line.
#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace word {

class Document;
class Find;
class Range;
using RangePtr = std::shared_ptr<Range>;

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
    // Selects the first match within [from, to); false when there is none.
    bool findBetween(qint32 from, qint32 to);
    // A new search begins at the next Find Next.
    void restart() { m_origin.reset(); }
    // Runs a button's action; a refused edit shows the word processor's message.
    void guarded(const std::function<void()>& action);
    Document& m_document;
    QLineEdit* m_what;
    QLineEdit* m_with;
    QLabel* m_withLabel;
    QCheckBox* m_matchCase;
    QCheckBox* m_wholeWord;
    QPushButton* m_findNext = nullptr;
    QPushButton* m_replace;
    QPushButton* m_replaceAll;
    QLabel* m_status;
    // The search under way: where it began, whether it went on from the start, whether it
    // found anything, and the match it selected last (a selection moved elsewhere since
    // begins a new search there). The ranges follow edits.
    RangePtr m_origin;
    bool m_wrapped = false;
    bool m_foundAny = false;
    RangePtr m_lastMatch;
};

}  // namespace word
