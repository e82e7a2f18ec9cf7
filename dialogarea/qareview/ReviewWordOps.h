#pragma once
// The word-processor operations of the review controls: screen updating held off for a
// scope, and the bracketed, highlighted review entry at the selection.
#include <QString>
#include <memory>

namespace word {
class Application;
class Document;
}  // namespace word

namespace qareview {

inline constexpr qint32 kHighlightNone = 0, kHighlightTurquoise = 3, kHighlightYellow = 7;

// Screen updating off while it lives, on again however the scope ends. Without a document
// it does nothing.
class ScreenUpdatingOff {
public:
    explicit ScreenUpdatingOff(const std::shared_ptr<word::Document>& doc);
    ~ScreenUpdatingOff();
    ScreenUpdatingOff(const ScreenUpdatingOff&) = delete;
    ScreenUpdatingOff& operator=(const ScreenUpdatingOff&) = delete;

private:
    word::Application* m_application = nullptr;
};

// The document, or error 91 without one.
word::Document& need(const std::shared_ptr<word::Document>& doc);

// Collapses the selection to its start, and a caret inside a word to the word's start: a mark
// put there stands before the word, never splitting it.
void CollapseBeforeItsWord(word::Document& doc);
// Types "[" text "]" before the selection (CollapseBeforeItsWord) with a bookmark over text, highlighted in
// colour, and leaves the insertion point after "]". Error 6 for a text too long for the
// entry's 16-bit length, before the document is touched.
void InsertBracketedEntry(word::Document& doc, const QString& sName, const QString& sText, qint32 nColour);
// Removes the bookmark's text with the brackets around it; text typed next to the entry stays.
void DeleteBracketedEntry(word::Document& doc, const QString& sName);

}  // namespace qareview
