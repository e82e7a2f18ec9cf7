#include "ReviewWordOps.h"

#include "platform/runtime/Error.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"

#include <limits>

namespace qareview {

ScreenUpdatingOff::ScreenUpdatingOff(const std::shared_ptr<word::Document>& doc) {
    if (!doc) return;
    m_application = &doc->Application();
    m_application->SetScreenUpdating(false);
}

ScreenUpdatingOff::~ScreenUpdatingOff() {
    if (!m_application) return;
    try {
        m_application->SetScreenUpdating(true);
    } catch (...) {
        // The instance is gone; there is no screen left to update.
    }
}

word::Document& need(const std::shared_ptr<word::Document>& doc) {
    if (!doc) rt::raise(rt::err::ObjectNotSet);
    return *doc;
}

namespace {
// A blank typed beside the entry and taken away again, so text typed there later does not
// take on the entry's highlight.
void clearHighlightBeside(word::Selection& sel) {
    sel.TypeText(QStringLiteral(" "));
    sel.MoveLeft(1, 1, 1);
    sel.Range()->SetHighlightColorIndex(kHighlightNone);
    sel.MoveRight(1, 1);
    sel.TypeBackspace();
}
}  // namespace

void CollapseBeforeItsWord(word::Document& doc) {
    word::Selection& sel = doc.Application().Selection();
    const bool caret = sel.Start() == sel.End();
    sel.Collapse(1);
    if (!caret) return;
    const auto wordCharacterAt = [&](qint32 at) {
        const QString text = at >= 0 && at < doc.Content()->End() ? doc.Range(at, at + 1)->Text() : QString();
        return text.size() == 1 && text.at(0).isLetterOrNumber();
    };
    qint32 start = sel.Start();
    if (!wordCharacterAt(start)) return;
    while (wordCharacterAt(start - 1)) --start;
    if (start != sel.Start()) sel.SetRange(start, start);
}

void InsertBracketedEntry(word::Document& doc, const QString& sName, const QString& sText, qint32 nColour) {
    const QString s = QLatin1Char('[') + sText + QLatin1Char(']');
    if (s.size() > std::numeric_limits<qint16>::max()) rt::raise(rt::err::Overflow);
    const qint32 n = qint32(s.size());
    word::Selection& sel = doc.Application().Selection();
    CollapseBeforeItsWord(doc);
    sel.TypeText(s);
    sel.MoveLeft(1, n, 1);
    word::RangePtr inner = sel.Range();
    inner->SetStart(inner->Start() + 1);
    inner->SetEnd(inner->End() - 1);
    doc.Bookmarks().Add(sName, inner);
    sel.Range()->SetHighlightColorIndex(nColour);
    sel.Collapse(0);
    clearHighlightBeside(sel);
    sel.Collapse(1);
    sel.MoveLeft(1, n);
    clearHighlightBeside(sel);
    sel.Collapse(0);
    sel.MoveRight(1, n);
}

// Only a bracket next to the entry goes with it: a neighbour that is other text is the
// user's own and stays.
void DeleteBracketedEntry(word::Document& doc, const QString& sName) {
    word::RangePtr range = doc.Bookmarks().Item(sName)->Range();
    const qint32 start = range->Start(), end = range->End();
    const qint32 length = doc.Content()->End();
    if (start > 0 && doc.Range(start - 1, start)->Text() == QLatin1String("[")) range->SetStart(start - 1);
    if (end < length && doc.Range(end, end + 1)->Text() == QLatin1String("]")) range->SetEnd(end + 1);
    range->SetText(QString());
}

}  // namespace qareview
