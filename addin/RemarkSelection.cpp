// The remark the editor's review panels ask about: named at the selection, selected by
// name, shown or hidden by list, on the word processor's active document. Positions and
// counts are 32-bit, so remarks anywhere in a long document take part.
#include "addin/AddinGlobals.h"
#include "addin/Remarks.h"
#include "addin/clsQuillonDoc.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "shared/trace/Procedure.h"

using trace::Procedure;

namespace addin {
namespace {
word::Application& wordApp() {
    if (!globals().wordApp) rt::raise(91, rt::standardErrorText(91));
    return *globals().wordApp;
}
word::Document& activeDocument() { return *wordApp().ActiveDocument(); }
}  // namespace

QString clsQuillonDoc::GetSelectedBookmarkName() {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.GetSelectedBookmarkName"));
    return proc.inner([&] {
        proc.step();
        const word::Selection& selection = wordApp().Selection();
        const qint32 s = selection.Start(), e = selection.End();
        auto bookmarks = activeDocument().Bookmarks();
        QString name;
        for (qint32 i = 1; i <= bookmarks.Count(); ++i) {
            auto bookmark = bookmarks.Item(i);
            if (bookmark->Start() > e || bookmark->End() < s) continue;
            if (!name.isEmpty()) return QString();
            name = bookmark->Name();
        }
        return name;
    });
}

void clsQuillonDoc::SelectBookmark(const QString& bookmarkName) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.SelectBookmark"));
    proc.logged([&] {
        proc.step();
        word::Document& document = activeDocument();
        if (document.Bookmarks().Exists(bookmarkName)) {
            auto range = document.Bookmarks().Item(bookmarkName)->Range();
            AdjustBookmarkRange(*range);
            range->Select();
        } else {
            wordApp().Selection().Collapse();
        }
        wordApp().ScreenRefresh();
    });
}

void clsQuillonDoc::ToggleDisplayedBookmarks(const QStringList& bookmarks, bool Show) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.ToggleDisplayedBookmarks"));
    proc.logged([&] {
        proc.step();
        word::Document& document = activeDocument();
        for (const QString& name : bookmarks) {
            if (name.isEmpty() || !document.Bookmarks().Exists(name)) continue;
            HideBookmark(document, document.Bookmarks().Item(name)->Range(), !Show);
        }
    });
}

}  // namespace addin
