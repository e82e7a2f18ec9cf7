#pragma once
// Spelling over hunspell's US English dictionary and the user's custom dictionaries
// (one word a line). QUILLON_HUNSPELL_DIR names another folder of .aff and .dic files.
#include <QString>

namespace word {

// False for a word neither dictionary knows. Words with digits always pass.
bool spelledRight(const QString& word);
// Forgets the loaded dictionaries, so changed custom dictionaries are read again.
void reloadDictionaries();

}  // namespace word
