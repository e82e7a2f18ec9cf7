#include "addin/Remarks.h"

#include "platform/word/Document.h"
#include "platform/word/Range.h"

#include <QString>
#include <vector>

namespace addin {
namespace {
std::vector<std::shared_ptr<word::Bookmark>> remarks(word::Document& document) {
    std::vector<std::shared_ptr<word::Bookmark>> found;
    auto bookmarks = document.Bookmarks();
    for (qint32 i = 1; i <= bookmarks.Count(); ++i) {
        auto bookmark = bookmarks.Item(i);
        if (IsNorvaneBookmarkName(bookmark->Name())) found.push_back(bookmark);
    }
    return found;
}
}  // namespace

bool IsNorvaneBookmarkName(const QString& name) { return name.startsWith(QLatin1String("Norvane"), Qt::CaseInsensitive); }

void AdjustAllNorvaneBookmarksInDoc(word::Document& document, bool hidden, bool remove) {
    // Deleting from the last keeps the earlier remarks' positions valid.
    auto found = remarks(document);
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        auto range = (*it)->Range();
        if (remove) {
            (*it)->Delete();
            if (range->End() > range->Start()) range->Delete();
        } else {
            range->Font()->SetHidden(hidden);
        }
    }
}

qint32 NumNorvaneBookmarks(word::Document& document, bool checkIfVisible) {
    qint32 count = 0;
    for (const auto& bookmark : remarks(document))
        if (!checkIfVisible || bookmark->Range()->Font()->Hidden() == 0) ++count;
    return count;
}

}  // namespace addin
