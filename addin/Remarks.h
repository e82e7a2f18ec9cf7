#pragma once
// The reviewers' remarks: bracketed text under a bookmark whose name begins with "Norvane"
// in any case, and the review files that list them with their document versions.
// Positions and counts are 32-bit.
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

namespace word {
class Document;
class Range;
}

namespace addin {

bool IsNorvaneBookmarkName(const QString& name);
// Hides a remark with its brackets (a hidden one stays as it is), or shows it with the
// character on each side of it; the range moves to what was changed.
void HideBookmark(word::Document& document, const std::shared_ptr<word::Range>& range, bool hide);
// Widens the range by its brackets: one character on each side that is "[" or "]".
void AdjustBookmarkRange(word::Range& range);
// Every remark (with one character on each side) hidden or shown, or with remove deleted
// together with the hidden spaces beside it.
void AdjustAllNorvaneBookmarksInDoc(word::Document& document, bool hidden, bool remove);
// Deletes the hidden spaces from the range's start up to its last character.
void RemoveAllHiddenSpaces(qint32 start, qint32 end, word::Document& document);
// With checkIfVisible only the remarks not hidden count.
qint32 NumNorvaneBookmarks(word::Document& document, bool checkIfVisible);

// Bookmark name and version, in file order, the first of a name kept; none when the file
// cannot be read.
using BookmarkMap = std::vector<std::pair<QString, QString>>;
std::optional<BookmarkMap> LoadMTRCXMLIntoDictionary(const QString& path);
std::optional<BookmarkMap> LoadPRXMLIntoDictionary(const QString& path);
// Shows (or hides) every remark the file lists.
void AdjustListedBookmarks(const std::optional<BookmarkMap>& map, word::Document& document, bool hide);
// Shows (or hides) the remarks listed with the version or the one before it.
void AdjustBookmarksForSpecificVersion(const std::optional<BookmarkMap>& map, word::Document& document, bool hide,
                                       const QString& version);

}  // namespace addin
