#pragma once
// The Spelling and Grammar dialog: it walks the document's misspellings from the caret to
// the end and on from the start up to where it began, each shown in its sentence with the
// dictionaries' suggestions. Ignore Once passes this one, Ignore All every copy for the
// session, Add to Dictionary puts the word in the user dictionary, Change and Change All
// put the suggestion chosen in its place (as tracked edits while revisions are). It closes
// by itself after the last one.
#include "story/Story.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace word {

class Document;

class SpellingDialog : public QDialog {
    Q_OBJECT
public:
    explicit SpellingDialog(Document& document, QWidget* parent = nullptr);
    // The misspelling shown, in story positions; empty once none is left.
    Span current() const { return m_current; }
    QString currentWord() const;

private:
    // The next misspelling from the walk's position; false once the walk has come round.
    bool findNext();
    void showNext();
    void ignoreOnce();
    void ignoreAll();
    void addToDictionary();
    void change(bool everywhere);

    Document& m_document;
    qint32 m_from;              // where the walk goes on
    qint32 m_origin;            // where it began: the second lap stops there
    bool m_wrapped = false;
    Span m_current{0, 0};
    QTextEdit* m_sentence;
    QListWidget* m_suggestions;
    QPushButton* m_change;
    QPushButton* m_changeAll;
};

// Shows the dialog over the document's misspellings: -1 when the check ran to its end, 0
// when it was cancelled.
qint32 showSpellingDialog(Document& document);

}  // namespace word
