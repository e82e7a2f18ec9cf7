#include "addin/Remarks.h"

#include "addin/AddinGlobals.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "platform/xml/Dom.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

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

std::shared_ptr<word::Range> widened(word::Document& document, const std::shared_ptr<word::Range>& range) {
    const qint32 end = document.Range()->End();
    return document.Range(std::max(0, range->Start() - 1), std::min(end, range->End() + 1));
}

std::optional<BookmarkMap> loadMap(const QString& path, const QString& entries, const QString& versionNode) {
    Procedure proc(addinContext(), QStringLiteral("modQuillonDocUtils.LoadXMLIntoDictionary"));
    return proc.logged([&]() -> std::optional<BookmarkMap> {
        proc.step();
        xml::Document dom;
        if (!dom.load(path)) {
            const xml::ParseError& e = dom.parseError();
            rt::raise(-1, QStringLiteral("Error %1 loading %2: \r\n%3\r\nat line: %4, at position: %5")
                              .arg(e.errorCode).arg(path, e.reason).arg(e.line).arg(e.linepos));
        }
        const xml::NodeList nodes = dom.selectNodes(entries);
        if (nodes.length() == 0 && !dom.selectSingleNode(entries.section('/', 0, -2)))
            rt::raise(91, QStringLiteral("The review file %1 lists no remarks.").arg(path));
        BookmarkMap map;
        for (const xml::Node& node : nodes) {
            const QString name = node.selectSingleNode("bookmarkRoot").text() + node.selectSingleNode("bookmark").text();
            if (name.isEmpty()) continue;
            const bool known = std::any_of(map.begin(), map.end(), [&](const auto& e) { return e.first == name; });
            if (!known) map.emplace_back(name, node.selectSingleNode(versionNode).text());
        }
        return map;
    });
}
}  // namespace

bool IsNorvaneBookmarkName(const QString& name) { return name.startsWith(QLatin1String("Norvane"), Qt::CaseInsensitive); }

void AdjustBookmarkRange(word::Range& range) {
    const qint32 end = range.Document()->Range()->End();
    range.SetRange(std::max(0, range.Start() - 1), std::min(end, range.End() + 1));
    if (!range.Text().startsWith('[')) range.SetStart(range.Start() + 1);
    if (!range.Text().endsWith(']')) range.SetEnd(range.End() - 1);
}

void HideBookmark(word::Document& document, const std::shared_ptr<word::Range>& range, bool hide) {
    Procedure proc(addinContext(), QStringLiteral("modQuillonDocUtils.HideBookmark"));
    proc.logged([&] {
        proc.step();
        if (!hide) {
            range->SetRange(std::max(0, range->Start() - 1), std::min(document.Range()->End(), range->End() + 1));
            return range->Font()->SetHidden(false);
        }
        if (range->Font()->Hidden() == -1) return;
        AdjustBookmarkRange(*range);
        range->Font()->SetHidden(true);
    });
}

void AdjustAllNorvaneBookmarksInDoc(word::Document& document, bool hidden, bool remove) {
    Procedure proc(addinContext(), QStringLiteral("modQuillonDocUtils.AdjustAllNorvaneBookmarksInDoc"));
    proc.logged([&] {
        proc.step();
        for (const auto& bookmark : remarks(document)) {
            if (!document.Bookmarks().Exists(bookmark->Name())) continue;
            auto r = widened(document, bookmark->Range());
            if (!remove) {
                r->Font()->SetHidden(hidden);
                continue;
            }
            const qint32 length = r->End() - r->Start();
            const qint32 at = r->Start();
            bookmark->Delete();
            r->Delete();
            RemoveAllHiddenSpaces(at - 2, at + length + 2, document);
        }
    });
}

void RemoveAllHiddenSpaces(qint32 start, qint32 end, word::Document& document) {
    Procedure proc(addinContext(), QStringLiteral("modQuillonDocUtils.RemoveAllHiddenSpaces"));
    try {
        proc.step();
        qint32 i = start;
        qint32 e = end;
        // The walk ends when it reaches the stretch's last character or passes it.
        while (i < e - 1) {
            const qint32 docStart = document.Range()->Start();
            const qint32 docEnd = document.Range()->End();
            i = std::clamp(i, docStart, std::max(docStart, docEnd - 1));
            e = std::clamp(e, docStart, std::max(docStart, docEnd - 1));
            if (i >= e - 1) break;
            auto character = document.Range(i, i + 1);
            if (character->Font()->Hidden() != 0 && character->Text() == QLatin1String(" ")) {
                character->Delete();
                // A tracked deletion keeps the space in the text: look past it.
                if (document.Range()->End() < docEnd) continue;
            }
            ++i;
        }
    } catch (...) {
        QString text = QStringLiteral("An error occurred while trying to reformat the plaintext version of this document."
                                      "Please verify that the plaintext version of this document distributes without "
                                      "extraneous spaces and contact Norvane support for more information.\r\n") +
                       proc.topLevelText();
        modAppTrace::ErrMsgBox(text, 4096, QStringLiteral("Error"));
    }
}

qint32 NumNorvaneBookmarks(word::Document& document, bool checkIfVisible) {
    qint32 count = 0;
    for (const auto& bookmark : remarks(document))
        if (!checkIfVisible || bookmark->Range()->Font()->Hidden() == 0) ++count;
    return count;
}

std::optional<BookmarkMap> LoadMTRCXMLIntoDictionary(const QString& path) {
    return loadMap(path, QStringLiteral("/InfoResponse/error"), QStringLiteral("version"));
}

std::optional<BookmarkMap> LoadPRXMLIntoDictionary(const QString& path) {
    xml::Document probe;
    const bool wrapped = probe.load(path) && probe.selectSingleNode(QStringLiteral("/InfoResponse"));
    return loadMap(path, wrapped ? QStringLiteral("/InfoResponse/pendingReasons/pendingReason")
                                 : QStringLiteral("/pendingReasons/pendingReason"),
                   QStringLiteral("documentVersion"));
}

void AdjustListedBookmarks(const std::optional<BookmarkMap>& map, word::Document& document, bool hide) {
    if (!map) return;
    for (const auto& [name, version] : *map)
        if (document.Bookmarks().Exists(name)) HideBookmark(document, document.Bookmarks().Item(name)->Range(), hide);
}

void AdjustBookmarksForSpecificVersion(const std::optional<BookmarkMap>& map, word::Document& document, bool hide,
                                       const QString& version) {
    Procedure proc(addinContext(), QStringLiteral("modQuillonDocUtils.AdjustBookmarksForSpecificVersion"));
    proc.logged([&] {
        proc.step();
        bool ok = false;
        const qint32 number = version.toInt(&ok);
        if (!ok) rt::raise(13, rt::standardErrorText(13));
        const QString previous = QString::number(number - 1);
        const BookmarkMap listed = map.value_or(BookmarkMap{});
        for (const auto& bookmark : remarks(document)) {
            QString listedVersion;
            for (const auto& [name, v] : listed)
                if (name == bookmark->Name()) { listedVersion = v; break; }
            if (listedVersion == version || listedVersion == previous) HideBookmark(document, bookmark->Range(), hide);
        }
    });
}

}  // namespace addin
