#pragma once
// Spelling over hunspell's US English dictionary, the user's custom dictionaries (one word
// a line, or a hunspell word list: a count first, flags after a slash) and the user
// dictionary the check adds to. QUILLON_HUNSPELL_DIR names another folder of .aff and .dic
// files.
#include <QString>
#include <QStringList>

namespace word {

// False for a word no dictionary knows and the user did not pass. Words with digits always pass.
bool spelledRight(const QString& word);
// The dictionaries' suggestions for a word, the likeliest first: only those a typing slip
// away (a few letters added, dropped, changed or swapped); none when no known word is that near.
QStringList suggestionsFor(const QString& word);
// The word passes for the rest of the session (Ignore All).
void ignoreEverywhere(const QString& word);
// Every word of a text the program put in (a contact's name) passes for the rest of the
// session: the check asks only about words a person typed.
void acceptWordsOf(const QString& text);
// The user dictionary, "CUSTOM.DIC" in the Office folder beside the user templates: the
// words added to it pass in every later session.
QString userDictionaryPath();
// Adds the word to the user dictionary; error 75 when the file cannot be written.
void addToUserDictionary(const QString& word);
// Begins reading the dictionaries on a thread of their own, where none are read or being
// read: a view that checks as one types asks for them as it opens, so that its first check
// does not hold its thread (the player's) for the tens of milliseconds they take.
void readDictionariesAhead();
// False while that reading goes on: a check that cannot wait comes back later.
bool dictionariesReady();
// Forgets the loaded dictionaries, so changed custom dictionaries are read again.
void reloadDictionaries();
// Forgets them only when a word list read has changed since (an institution's dictionary
// downloaded again): a check calls it once before it starts.
void reloadChangedDictionaries();

}  // namespace word
