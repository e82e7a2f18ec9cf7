#pragma once
// AutoCorrect as one types: a word that an AutoCorrect entry names is replaced by the
// entry's text once a blank, a paragraph mark or a punctuation mark follows it. The
// replacement is an undo step of its own, so one undo brings back what was typed.
#include <QString>

namespace word {

class Document;

// Whether the text typed ends a word (and so may set off a replacement).
bool endsTypedWord(const QString& typed);
// Replaces the word that ends at the position when the user's option to replace text is
// on and an entry names it; true when it did.
bool autoCorrectWordBefore(Document& document, qint32 end);

}  // namespace word
