#pragma once
// The reviewers' remarks: bracketed text under a bookmark whose name begins with "Norvane"
// in any case. Positions and counts are 32-bit.
#include <QtGlobal>
#include <memory>

namespace word {
class Document;
}

namespace addin {

bool IsNorvaneBookmarkName(const QString& name);
// Every remark hidden or shown (hidden) or, with remove, deleted with its text.
void AdjustAllNorvaneBookmarksInDoc(word::Document& document, bool hidden, bool remove);
// With checkIfVisible only the remarks not hidden count.
qint32 NumNorvaneBookmarks(word::Document& document, bool checkIfVisible);

}  // namespace addin
