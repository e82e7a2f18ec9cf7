// The key bindings' editing commands: a comma after the current word, a colon or period
// after it (the next word capitalized), and one word's case throughout the document.
#include "cQuillon.h"

#include "SessionDocument.h"
#include "SessionTrace.h"

#include "native/speedprobe/WalFile.h"
#include "platform/prompt/Prompt.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "platform/word/WordErrors.h"
#include "shared/trace/modAppTrace.h"

#include <limits>

using session::procedure;

namespace {

constexpr qint32 wdCollapseEnd = 0, wdCollapseStart = 1, wdWord = 2, wdFindContinue = 1, wdReplaceAll = 2;

// An empty result means that the text held nothing but paragraph marks and white space.
QString withoutReturns(QString text) { return text.remove(QChar(13)).trimmed(); }

// A word as it reads: text struck under tracked changes (a word whose case an earlier
// command changed keeps its old form so) is no part of it.
QString readingText(const cQuillon::RangePtr& word) {
    QString text = word->Text();
    auto revisions = word->Revisions();
    // Goes from the last revision to the first, so that cutting out later text does not shift the
    // places of earlier ones.
    for (qint32 i = revisions.Count(); i >= 1; --i) {
        const auto revision = revisions.Item(i);
        if (revision->Type() != 2) continue;
        const auto struck = revision->Range();
        // Document positions become indexes into the word. If the word starts at 40 and reads
        // "tThe " with the "t" struck at 40 to 41, one character is removed at index 0, which
        // leaves "The ".
        text.remove(struck->Start() - word->Start(), struck->End() - struck->Start());
    }
    return text;
}

// With a header box in section 1 the body is section 2; a document of one section is all body.
cQuillon::RangePtr bodySection(word::Document& document) {
    auto sections = document.Sections();
    return sections.Item(sections.Count() >= 2 ? 2 : 1)->Range();
}

// The commands answer a protected place with the header-or-footer box and log anything else.
template <class F>
void editingCommand(trace::Procedure& proc, F&& body) {
    try {
        body();
    } catch (...) {
        const rt::Error e = rt::currentAsError();
        if (e.number() == word::err::CommandNotAvailable)
            modAppTrace::MsgBox(QStringLiteral("You may not use this function in the header or footer portions of the document: "
                                               "they cannot be edited directly."),
                                prompt::style::OKCancel, QStringLiteral("Quillon"), 3);
        else
            session::logError(proc.source(), proc.topLevelText(e), 2);
    }
}

}  // namespace

// Gives the number, counted from 1, of the word at the start of the selection, for use with the
// document's Words.
qint32 cQuillon::nfnSelectionWordNum() {
    auto proc = procedure(QStringLiteral("nfnSelectionWordNum"));
    return proc.topLevel([&] {
        proc.step();
        auto& doc = session::need(session::libraryDocument());
        const qint32 start = session::need(m_appWord).Selection().Start();
        // The largest value has no successor, so start + 1 below would overflow.
        if (start == std::numeric_limits<qint32>::max()) rt::raise(rt::err::Overflow);
        // The range takes in one character past the caret, so a caret right before a word counts
        // that word. In "The cat" with the caret at 4, the range holds "The c" and the answer is
        // 2.
        return doc.Range(0, start + 1)->Words().Count();
    });
}

// The editing commands call this after their change to show the current word again. It does
// nothing when word tracking is off.
void cQuillon::RestoreHighlight() {
    if (!m_bTrackWords) return;
    session::trace2(QStringLiteral("cQuillon.RestoreHighlight"), QStringLiteral("Calling HighLightWalRecord"));
    session::need(m_appWord).ScreenRefresh();
    session::need(m_objHighlightRange).HighlightWalRecord(session::need(m_objWalTimes).CurrentVisibleWalRecord(), true);
}

bool cQuillon::bfnSelectionAtBeginningOfDoc() {
    auto proc = procedure(QStringLiteral("bfnSelectionAtBeginningOfDoc"));
    return proc.logged([&] {
        proc.step();
        auto& doc = session::need(session::libraryDocument());
        // Compares with the start of the body, so a caret just below the header box counts as the
        // beginning.
        return session::need(m_appWord).Selection().Range()->Start() == bodySection(doc)->Start();
    });
}

bool cQuillon::bfnSelectionAtBeginningOfWord(qint32 nWordNum) {
    auto proc = procedure(QStringLiteral("bfnSelectionAtBeginningOfWord"));
    return proc.inner([&] {
        proc.step();
        auto& doc = session::need(session::libraryDocument());
        return session::need(m_appWord).Selection().Start() == doc.Words().Item(nWordNum)->Start();
    });
}

// Puts a comma after the current word, or after the following one if the current word already
// holds a comma. Where a comma comes next anyway, only the caret moves.
void cQuillon::InsertComma() {
    auto proc = procedure(QStringLiteral("InsertComma"));
    editingCommand(proc, [&] {
        proc.step();
        auto& doc = session::need(session::libraryDocument());
        word::Selection& selection = session::need(m_appWord).Selection();
        qint32 a = nfnSelectionWordNum();
        auto sections = doc.Sections();
        // With two or more sections the body is taken to end two characters before the end of
        // section 2, otherwise at the end of the document.
        const qint32 bodyEnd = sections.Count() >= 2 ? sections.Item(2)->Range()->End() - 2 : doc.Range()->End();
        if (selection.End() >= bodyEnd) return;
        // If only paragraph marks and spaces follow the caret, no comma is added.
        if (withoutReturns(doc.Range(selection.End() + 1, bodyEnd)->Text()).isEmpty()) return;
        proc.step();
        const auto words = doc.Words();
        // Caps the word numbers, so that the steps to a + 1 below do not run past the body.
        const qint32 c = doc.Range(1, bodyEnd)->Words().Count();
        auto w = words.Item(a);
        if (w->Text().contains(QLatin1Char(','))) {
            if (a >= c) return;
            w = words.Item(++a);
            w->Select();
            selection.Collapse(wdCollapseStart);
        }
        if (a < c) {
            const auto next = words.Item(a + 1);
            // The next word already brings a comma, so a second one is not typed and the caret
            // goes right behind the existing one.
            const qint32 comma = next->Text().indexOf(QLatin1Char(','));
            if (comma >= 0) {
                // indexOf counts from 0 and Characters from 1, hence the added 1.
                next->Characters().Item(comma + 1)->Select();
                selection.Collapse(wdCollapseEnd);
                return;
            }
        }
        proc.step();
        // Word counts the spaces after a word as part of it, so the comma has to go in front of
        // them. In "cat " the space is at index 3, the caret lands before character 4, and the
        // text becomes "cat, ".
        const qint32 space = w->Text().indexOf(QLatin1Char(' '));
        if (space >= 0) {
            w->Characters().Item(space + 1)->Select();
            selection.Collapse(wdCollapseStart);
        } else {
            // Without a space in the word, the comma goes at the word's end.
            selection.MoveEnd(wdWord, 1);
            selection.Collapse(wdCollapseEnd);
        }
        selection.TypeText(QStringLiteral(","));
        RestoreHighlight();
    });
}

// Places the mark directly after the last letter of the target word, fills up the spaces behind it
// to the user's setting, and capitalizes the word that follows.
void cQuillon::InsertColonOrPeriod(const QString& sChar) {
    auto proc = procedure(QStringLiteral("InsertColonOrPeriod"));
    editingCommand(proc, [&] {
        session::trace2(proc.source(), m_objHeaderRange ? QStringLiteral("Header range is set.") : QStringLiteral("Header range is not set."));
        proc.step();
        auto& doc = session::need(session::libraryDocument());
        const qint32 w0 = nfnSelectionWordNum();
        qint32 target = w0;
        // A caret at the start of a word means the word before it: at the start of word 5 the
        // target is 4, in the middle of it 5. At the start of the body there is no step back, as
        // the word before would belong to the header box.
        if (!bfnSelectionAtBeginningOfDoc() && bfnSelectionAtBeginningOfWord(w0) && w0 > 1) target = w0 - 1;
        const auto words = doc.Words();
        // A following word is needed, because its first letter is to be capitalized.
        if (target >= words.Count()) return;
        proc.step();
        const auto targetChars = words.Item(target)->Characters();
        const auto nextChars = words.Item(target + 1)->Characters();
        qint32 trailing = 0, k = targetChars.Count();
        try {
            // Walks back over the spaces that belong to the target word, so that k ends on its
            // last other character. An error here ends the count with what was found so far.
            while (k >= 1 && targetChars.Item(k)->Text() == QStringLiteral(" ")) {
                ++trailing;
                --k;
            }
        } catch (...) {
        }
        qint32 leading = 0, f = 1;
        while (f <= nextChars.Count() && nextChars.Item(f)->Text() == QStringLiteral(" ")) {
            ++leading;
            ++f;
        }
        const qint32 present = trailing + leading;
        QString text = sChar;
        // Spaces already there count toward the setting. For two spaces, "cat the" has one, so the
        // inserted text is the mark and one more space; when two or more are present, nothing is
        // added.
        if (present == 0) text += m_bInsertOneSpaceAfterPeriod ? QStringLiteral(" ") : QStringLiteral("  ");
        if (present == 1 && !m_bInsertOneSpaceAfterPeriod) text += QStringLiteral(" ");
        proc.step();
        const auto at = targetChars.Item(k);
        if (at->Text() == QStringLiteral(" "))
            at->InsertBefore(text);
        else
            at->InsertAfter(text);
        proc.step();
        // f has passed any leading spaces, so this is the next word's first visible character. A
        // digit or a punctuation mark comes through toUpper unchanged.
        const auto first = nextChars.Item(f);
        first->SetText(first->Text().toUpper());
        RestoreHighlight();
    });
}

// Changes the first letter of the current word wherever that word occurs in the document, by
// building both forms of it and replacing one with the other.
void cQuillon::CapitalizeAll(bool bMakeLowerCase) {
    auto proc = procedure(QStringLiteral("CapitalizeAll"));
    editingCommand(proc, [&] {
        proc.step();
        word::Selection& selection = session::need(m_appWord).Selection();
        // On an empty line or a bare space there is no word to change.
        if (withoutReturns(selection.Words().Item(1)->Text()).isEmpty()) return;
        // The case changes keep every length, so the selection's positions stay the user's.
        const qint32 start = selection.Start(), end = selection.End();
        const QString s = readingText(session::need(session::libraryDocument()).Words().Item(nfnSelectionWordNum()));
        const QString middle = s.mid(1, s.size() - 2);
        const QString upper = s.left(1).toUpper() + middle, lower = s.left(1).toLower() + middle;
        proc.step();
        const auto find = selection.Find();
        find->ClearFormatting();
        find->Replacement.ClearFormatting();
        find->Text = bMakeLowerCase ? upper : lower;
        find->Replacement.Text = bMakeLowerCase ? lower : upper;
        find->Forward = true;
        // Lets the search go round past the document's end, so occurrences ahead of the caret are
        // changed too.
        find->Wrap = wdFindContinue;
        find->Format = false;
        // The two forms differ only in the case of one letter, so the search must respect case.
        // Whole-word matching keeps "the" from changing the start of "then".
        find->MatchCase = true;
        find->MatchWholeWord = true;
        find->MatchWildcards = false;
        find->MatchSoundsLike = false;
        find->MatchAllWordForms = false;
        find->Execute(wdReplaceAll);
        selection.SetRange(start, end);
        session::trace2(proc.source(), QStringLiteral("Calling RestoreHighlight"));
        RestoreHighlight();
    });
}
