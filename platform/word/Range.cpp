/*
 * Reads and edits a stretch of a document's story between two anchors that move with the text.
 * Text changes go through the document and most format changes straight to the story; afterwards
 * the text methods call SetRange() to put the anchors where the caller expects them. Font,
 * ParagraphFormat and Find objects hold the range and act on what it covers at the time of each
 * call. Find::Execute() asks findFrom() for one match after another and replaces through
 * SetText().
 */
#include "Range.h"

#include "Application.h"
#include "Document.h"
#include "ParagraphMarks.h"
#include "StoryView.h"
#include "Tables.h"
#include "QtFonts.h"
#include "WordML.h"
#include "story/WordBreak.h"

#include <QRegularExpression>

namespace word {

Range::Range(DocumentPtr document, qint32 start, qint32 end) : m_document(std::move(document)) {
    m_document->check();
    Story& story = m_document->story();
    if (m_document->Application().faults().refuseRanges)
        rt::raise(err::CommandNotAvailable, QStringLiteral("This command is not available."));
    // An empty range is valid, even at the story's very end. Positions out of order or outside the
    // story raise here, whereas SetRange() swaps and clamps them.
    if (start < 0 || end < start || end > story.length())
        rt::raise(err::ValueOutOfRange, QStringLiteral("Value out of range"));
    // Text inserted at the start pushes the start on, and text inserted at the end stays outside,
    // so a range does not grow by insertions at its edges. Methods that want the new text inside
    // must set the range again.
    m_start = story.anchor(start, InsertBehavior::MoveOnInsert);
    m_end = story.anchor(end, InsertBehavior::StayOnInsert);
}

// Makes a range that reports its ends as given, even with the start behind the end. The
// constructor refuses such a pair, so it gets them in order and the anchors are moved afterwards;
// m_asGiven keeps End() from lifting the end to the start. Given 9 and 4, Start() is 9 and End()
// is 4.
RangePtr Range::reporting(DocumentPtr document, qint32 start, qint32 end) {
    auto range = std::make_shared<Range>(document, std::min(start, end), std::max(start, end));
    range->m_start->setPosition(start);
    range->m_end->setPosition(end);
    range->m_asGiven = true;
    return range;
}

qint32 Range::Start() const {
    m_document->check();
    return m_start->position();
}

qint32 Range::End() const {
    m_document->check();
    // A collapsed range moves on past text inserted at it.
    return m_asGiven ? m_end->position() : std::max(m_end->position(), m_start->position());
}

void Range::SetRange(qint32 start, qint32 end) {
    m_document->check();
    if (end < start) std::swap(start, end);
    // Clamping makes a position past the end mean the end: in a story of 10 characters,
    // SetRange(12, 4) becomes 4..10.
    start = std::clamp(start, 0, m_document->story().length());
    end = std::clamp(end, 0, m_document->story().length());
    m_start->setPosition(start);
    m_end->setPosition(end);
}

// An end moved past the other takes it along and collapses the range: from 2..5, SetStart(8) gives
// 8..8, and from 3..6, SetEnd(1) gives 1..1.
void Range::SetStart(qint32 position) { SetRange(position, std::max(position, End())); }
void Range::SetEnd(qint32 position) { SetRange(std::min(Start(), position), position); }

QString Range::Text() const {
    QString text = m_document->story().text(Start(), End());
    // A cell end is one character in the story but two in this text, so the text's length can
    // exceed End() - Start() and must not be used to work out positions.
    text.replace(kCellEnd, QStringLiteral("\r\a"));
    return text;
}

void Range::insertAt(qint32 position, const QString& text) {
    m_document->insertText(position, text, m_document->typingFormat(position));
}

// Deletes the old text, inserts the new and leaves the range over the new text alone. Replacing
// 0..3 by two characters gives 0..2 without tracking; with tracking the three struck characters
// stay, the new ones go in at 3 and the range becomes 3..5.
void Range::SetText(const QString& text) {
    const qint32 start = Start(), end = End();
    Document::UndoGroup group(*m_document, QString());
    m_document->deleteText(start, end);
    // Tracked deleted text stays; the new text follows it.
    const qint32 at = m_document->TrackRevisions() ? std::min(m_end->position(), m_document->story().length()) : start;
    // Measured after the deletion, so that the difference below is only what the insertion added.
    const qint32 before = m_document->story().length();
    insertAt(at, text);
    SetRange(at, at + (m_document->story().length() - before));
}

void Range::InsertAfter(const QString& text) {
    const qint32 start = Start(), end = End();
    const qint32 before = m_document->story().length();
    insertAt(end, text);
    // The end anchor does not follow text inserted at it, so the range is widened by the story's
    // growth to take the new text in.
    SetRange(start, end + (m_document->story().length() - before));
}

void Range::InsertBefore(const QString& text) {
    const qint32 start = Start(), end = End();
    const qint32 before = m_document->story().length();
    insertAt(start, text);
    // The start anchor has moved behind the new text; going back to the old start takes that text
    // into the range.
    SetRange(start, end + (m_document->story().length() - before));
}

void Range::InsertParagraphAfter() { InsertAfter(QString(kParagraphMark)); }

qint32 Range::Delete() {
    const qint32 start = Start(), end = End();
    // Nothing is deleted for a collapsed range, and the 0 tells the caller so.
    if (start == end) return 0;
    m_document->deleteText(start, end);
    return 1;
}

void Range::Collapse(qint32 direction) {
    const qint32 at = direction == 0 ? End() : Start();
    SetRange(at, at);
}

void Range::WholeStory() { SetRange(0, m_document->story().length()); }

void Range::Select() {
    // Comes first because the selection is reached through the application, not through this
    // document.
    m_document->Activate();
    m_document->Application().Selection().SetRange(Start(), End());
}

Items<Range> Range::Characters() const {
    // Counted from where the range starts when an item is asked for, as the word processor's
    // live collection is.
    const auto whole = std::make_shared<Range>(m_document, Start(), End());
    // The count is fixed now, while positions are worked out per item: index 1 is the character at
    // the start, hence the - 1. The function holds its own range, so the items do not depend on
    // this one staying alive.
    return Items<Range>(End() - Start(), [whole](qint32 index) {
        const qint32 p = whole->Start() + index - 1;
        return std::make_shared<Range>(whole->m_document, p, p + 1);
    });
}

Items<Range> Range::Words() const {
    const qint32 start = Start(), end = End();
    const QString& text = m_document->story().text();
    std::vector<RangePtr> out;
    // Splits the whole story, so a word the range cuts is returned whole: with words at 0..4 and
    // 4..7, range 2..5 gives both. A collapsed range matches no overlap test and gets the word
    // holding its position instead.
    for (const Span& w : wordSpans(text, 0, qint32(text.size())))
        if ((w.end > start && w.start < end) || (start == end && w.start <= start && start < w.end))
            out.push_back(std::make_shared<Range>(m_document, w.start, w.end));
    return Items<Range>(std::move(out));
}

Items<Table> Range::Tables() const {
    // A collapsed range counts as one character wide, so that it still finds the table it stands
    // in.
    const qint32 start = Start(), end = std::max(End(), Start() + 1);
    const Story& story = m_document->story();
    auto whole = std::make_shared<Range>(m_document, 0, story.length());
    std::vector<std::shared_ptr<Table>> out;
    const auto spans = story.tables(0, story.length(), 1);
    // A table is numbered by its place in the whole story, not in this range: the first one found
    // here may well be number 3. Hence the loop over all spans and the story-wide range handed to
    // Table.
    for (size_t i = 0; i < spans.size(); ++i)
        if (spans[i].end > start && spans[i].start < end)
            out.push_back(std::make_shared<Table>(whole, 1, qint32(i + 1)));
    return Items<Table>(std::move(out));
}

Items<Bookmark> Range::Bookmarks() const {
    std::vector<std::shared_ptr<Bookmark>> out;
    // Only bookmarks lying wholly inside count; one that reaches over either end is left out.
    for (const BookmarkEntry& b : m_document->story().bookmarks())
        if (b.start->position() >= Start() && b.end->position() <= End())
            out.push_back(std::make_shared<Bookmark>(m_document, b.name));
    return Items<Bookmark>(std::move(out));
}

Items<Revision> Range::Revisions() const {
    std::vector<std::shared_ptr<Revision>> out;
    qint32 index = 0;
    // Numbers start at 1 within this range, so the same revision can have another number when
    // reached through another range.
    for (const RevisionSpan& span : m_document->story().revisions(Start(), End()))
        out.push_back(std::make_shared<Revision>(m_document, ++index, span));
    return Items<Revision>(std::move(out));
}

// shared_from_this() needs the range to be owned by a shared_ptr already, so ranges are made with
// make_shared and not on the stack. The word:: prefix is needed because the method's name hides
// the class.
std::shared_ptr<Font> Range::Font() { return std::make_shared<word::Font>(shared_from_this()); }
std::shared_ptr<ParagraphFormat> Range::ParagraphFormat() {
    return std::make_shared<word::ParagraphFormat>(shared_from_this());
}
std::shared_ptr<Find> Range::Find() { return std::make_shared<word::Find>(shared_from_this()); }

qint32 Range::Bold() const { return const_cast<Range*>(this)->Font()->Bold(); }
void Range::SetBold(bool on) { Font()->SetBold(on); }

qint32 Range::HighlightColorIndex() const {
    return const_cast<Range*>(this)->Font()->flagOf([](const CharFormat& f) { return f.highlight; });
}

void Range::SetHighlightColorIndex(qint32 index) {
    m_document->story().applyFormat(Start(), End(), [&](CharFormat& f) { f.highlight = index; });
}

double Range::CharacterWidth() const {
    return textWidthPoints(m_document->story().formatAt(Start()), QStringLiteral("0"));
}

QVariant Range::Information(qint32 type) const {
    if (type == 37) return 0;   // not a mail message
    if (type == 12) return m_document->story().formatAt(Start()).tableLevel > 0 ? -1 : 0;
    if (type == 3 || type == 4) return 1;
    if (type == 10) {
        // The line depends on the view's layout, so without a window the answer is -1.
        const auto window = m_document->ActiveWindow();
        return window ? window->widget()->lineNumber(Start()) : -1;
    }
    rt::raise(err::ValueOutOfRange, QStringLiteral("Value out of range"));
}

QString Range::XML(bool dataOnly) const {
    return exportWordML(m_document->story(), Start(), End(), m_document->Application().Version() == QStringLiteral("11.0"));
}

void Range::InsertXML(const QString& xml) {
    const qint32 start = Start();
    // Puts the deletion and the import into one undo group.
    Document::UndoGroup group(*m_document, QString());
    m_document->deleteText(start, End());
    const qint32 length = importWordML(*m_document, start, xml);
    // importWordML() reports the length it put in, and the range is set to cover just that.
    SetRange(start, start + length);
}

void Range::Copy() { copyToClipboard(m_document->Application(), m_document->story(), Start(), End()); }

namespace {
// The unit around a position: the word, the paragraph or the story holding it.
Span unitAt(const Story& story, qint32 position, qint32 unit) {
    const qint32 length = story.length();
    if (unit == 6) return {0, length};
    if (unit == 4) {
        // Walks back to just behind the previous mark and on to the next one, which belongs to the
        // unit. With marks at 2 and 5, position 3 gives 3..6 and position 2, a mark itself, gives
        // 0..3. The min covers a last paragraph without a mark.
        qint32 s = position, e = position;
        while (s > 0 && story.at(s - 1) != kParagraphMark && story.at(s - 1) != kCellEnd) --s;
        while (e < length && story.at(e) != kParagraphMark && story.at(e) != kCellEnd) ++e;
        return {s, std::min(e + 1, length)};
    }
    if (unit == 2) {
        for (const Span& w : wordSpans(story.text(), 0, length))
            if (w.start <= position && position < w.end) return w;
        // Outside every word the unit is empty, so callers gain nothing there.
        return {position, position};
    }
    return {position, std::min(position + 1, length)};
}
}  // namespace

// Widens both ends to whole units and returns how many characters were gained. With paragraph
// marks at 2 and 5, range 1..3 becomes 0..3 and returns 1.
qint32 Range::Expand(qint32 unit) {
    const Story& story = m_document->story();
    const qint32 start = Start(), end = End();
    const Span first = unitAt(story, start, unit);
    // Looks at the last character inside, not at `end`: a range that stops right at a unit's end
    // would otherwise take in the next unit too.
    const Span last = end > start ? unitAt(story, end - 1, unit) : first;
    SetRange(first.start, std::max(last.end, end));
    return (End() - Start()) - (end - start);
}

// Moves to the end of the unit holding the range's last character and returns the distance from
// the old end, which is 0 when it is there already. With `extend` the start stays put; without it
// the range collapses at the unit's end.
qint32 Range::EndOf(qint32 unit, qint32 extend) {
    const qint32 start = Start(), end = End();
    const Span span = unitAt(m_document->story(), std::max(start, end - 1), unit);
    SetRange(extend ? start : span.end, span.end);
    return span.end - end;
}

// Lets a collapsed range at the end do the moving, then takes over its position. An end that
// passes the start pulls it along: 5..8 moved back by 6 characters becomes 2..2 and returns -6.
qint32 Range::MoveEnd(qint32 unit, qint32 count) {
    const qint32 start = Start(), end = End();
    auto probe = std::make_shared<Range>(m_document, end, end);
    const qint32 moved = probe->Move(unit, count);
    SetRange(std::min(start, probe->Start()), probe->Start());
    return moved;
}

// Collapses the range and moves it, backwards from its start or forwards from its end. Returns the
// steps really made, negative when going back, so a caller can tell that it hit the story's edge.
qint32 Range::Move(qint32 unit, qint32 count) {
    qint32 at = count < 0 ? Start() : End();
    qint32 moved = 0;
    const qint32 length = m_document->story().length();
    if (unit == 2) {
        const auto words = wordSpans(m_document->story().text(), 0, length);
        // A step goes to the nearest word start strictly beyond `at`. From inside a word, one step
        // back therefore lands on that word's own start, and a step on from the last word lands on
        // the story's end.
        for (; moved < std::abs(count); ++moved) {
            qint32 next = at;
            if (count > 0) {
                for (const Span& w : words)
                    if (w.start > at) { next = w.start; break; }
                if (next == at) next = length;
            } else {
                for (auto it = words.rbegin(); it != words.rend(); ++it)
                    if (it->start < at) { next = it->start; break; }
            }
            // No progress means the edge is reached; `moved` then holds only the steps completed.
            if (next == at) break;
            at = next;
        }
    } else {
        // In a story of 10 characters, a move by 5 from 8 stops at 10 and counts as 2.
        const qint32 target = std::clamp(at + count, 0, length);
        moved = std::abs(target - at);
        at = target;
    }
    SetRange(at, at);
    return count < 0 ? -moved : moved;
}

// ---- Font

template <class Get>
qint32 Font::flag(Get get) const {
    const Story& story = m_range->Document()->story();
    const qint32 start = m_range->Start(), end = m_range->End();
    // A collapsed range has no characters to compare, so it reports the format that typing there
    // would get.
    if (start == end) return get(m_range->Document()->typingFormat(start));
    const qint32 first = get(story.formatAt(start));
    bool mixed = false;
    // Compares each run with the first character's value; a single difference makes the answer
    // kUndefined.
    story.forEachRun(start, end, [&](qint32, qint32, const CharFormat& f) { mixed = mixed || get(f) != first; });
    return mixed ? kUndefined : first;
}

namespace {
// The common path of the Font setters: check the document, apply the edit over the range, then
// mark the document as changed. Setters that bypass it must do all three themselves.
void change(const RangePtr& range, const std::function<void(CharFormat&)>& edit) {
    range->Document()->check();
    range->Document()->story().applyFormat(range->Start(), range->End(), edit);
    range->Document()->SetSaved(false);
}
}  // namespace

// Mixed fonts give an empty name, as a text result cannot carry kUndefined the way Size() does.
QString Font::Name() const {
    const Story& story = m_range->Document()->story();
    const QString first = story.formatAt(m_range->Start()).fontName;
    bool mixed = false;
    story.forEachRun(m_range->Start(), m_range->End(), [&](qint32, qint32, const CharFormat& f) { mixed = mixed || f.fontName != first; });
    return mixed ? QString() : first;
}
void Font::SetName(const QString& name) { change(m_range, [&](CharFormat& f) { f.fontName = name; }); }
double Font::Size() const {
    const Story& story = m_range->Document()->story();
    const double first = story.formatAt(m_range->Start()).size;
    bool mixed = false;
    story.forEachRun(m_range->Start(), m_range->End(), [&](qint32, qint32, const CharFormat& f) { mixed = mixed || f.size != first; });
    return mixed ? kUndefined : first;
}
void Font::SetSize(double size) { change(m_range, [&](CharFormat& f) { f.size = size; }); }
// On is -1 and off is 0, which leaves kUndefined free to mean a mixture.
qint32 Font::Bold() const { return flag([](const CharFormat& f) { return f.bold ? -1 : 0; }); }
void Font::SetBold(bool on) { change(m_range, [&](CharFormat& f) { f.bold = on; }); }
qint32 Font::Italic() const { return flag([](const CharFormat& f) { return f.italic ? -1 : 0; }); }
void Font::SetItalic(bool on) { change(m_range, [&](CharFormat& f) { f.italic = on; }); }
qint32 Font::Underline() const { return flag([](const CharFormat& f) { return f.underline; }); }
void Font::SetUnderline(qint32 style) { change(m_range, [&](CharFormat& f) { f.underline = style; }); }
qint32 Font::StrikeThrough() const { return flag([](const CharFormat& f) { return f.strikeThrough ? -1 : 0; }); }
void Font::SetStrikeThrough(bool on) { change(m_range, [&](CharFormat& f) { f.strikeThrough = on; }); }
qint32 Font::Hidden() const { return flag([](const CharFormat& f) { return f.hidden ? -1 : 0; }); }
void Font::SetHidden(bool on) { change(m_range, [&](CharFormat& f) { f.hidden = on; }); }
qint32 Font::Color() const { return flag([](const CharFormat& f) { return f.color; }); }
void Font::SetColor(qint32 color) { change(m_range, [&](CharFormat& f) { f.color = color; }); }
qint32 Font::ShadingBackground() const { return flag([](const CharFormat& f) { return f.shading; }); }
void Font::SetShadingBackground(qint32 color) { change(m_range, [&](CharFormat& f) { f.shading = color; }); }

// ---- ParagraphFormat

qint32 ParagraphFormat::Alignment() const {
    return m_range->Document()->story().paragraphFormatAt(m_range->Start()).alignment;
}

void ParagraphFormat::SetAlignment(qint32 alignment) {
    // The property sits on the paragraph's mark, so even a range inside one paragraph changes the
    // whole of it.
    changeParagraphs(m_range, [&](CharFormat& f) { f.alignment = alignment; });
}

QString ParagraphFormat::Style() const {
    return m_range->Document()->story().paragraphFormatAt(m_range->Start()).style;
}

void ParagraphFormat::SetStyle(const QString& style) {
    changeParagraphs(m_range, [&](CharFormat& f) { f.style = style; });
}

// ---- Find

namespace {
// The word processor's special characters: ^p paragraph, ^t tab, ^l line break, ^^ caret.
QString expandSpecials(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A caret at the very end has nothing to combine with and stays as it is. An unknown
        // letter after a caret is kept and the caret dropped, which is also how ^^ becomes one
        // caret; ^s gives a no-break space.
        if (text.at(i) == QChar('^') && i + 1 < text.size()) {
            const QChar c = text.at(++i);
            if (c == QChar('p')) out += kParagraphMark;
            else if (c == QChar('t')) out += kTab;
            else if (c == QChar('l')) out += kLineBreak;
            else if (c == QChar('s')) out += kNoBreakSpace;
            else out += c;
        } else {
            out += text.at(i);
        }
    }
    return out;
}

// Translates the wildcard syntax into a regular expression, character by character, and escapes
// whatever has no special meaning. `*` becomes a lazy match, so it takes the shortest stretch that
// fits; `<` and `>` match the start and end of a word without taking a character.
QString wildcardPattern(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QChar('?')) out += QStringLiteral(".");
        else if (c == QChar('*')) out += QStringLiteral(".*?");
        else if (c == QChar('<')) out += QStringLiteral("\\b(?=\\w)");
        else if (c == QChar('>')) out += QStringLiteral("\\b(?<=\\w)");
        else if (c == QChar('[')) {
            const qsizetype close = text.indexOf(QChar(']'), i);
            // A bracket that is never closed is searched for as a plain character.
            if (close < 0) { out += QStringLiteral("\\["); continue; }
            QString set = text.mid(i + 1, close - i - 1);
            // "b[!ae]t" becomes "b[^ae]t", which finds "bit" but not "bat".
            if (set.startsWith(QChar('!'))) set[0] = QChar('^');
            out += QChar('[') + set + QChar(']');
            i = close;
        } else if (c == QChar('\\') && i + 1 < text.size()) {
            out += QRegularExpression::escape(QString(text.at(++i)));
        } else {
            out += QRegularExpression::escape(QString(c));
        }
    }
    return out;
}

}  // namespace

// Returns the story position of the first match at or after `from`, or of the last one when
// searching backwards, and -1 when there is none. matchLength is set only on a match and is
// counted in story positions.
qint32 Find::findFrom(qint32 from, qint32 limit, qint32& matchLength) const {
    const Story& story = m_range->Document()->story();
    // Text deleted under tracked changes is not in the text as it reads: a match neither
    // holds it nor ends a word at it, and a replacement is not found again in what it struck.
    QString region;
    std::vector<qint32> storyAt;   // the story position of each character of the region
    // Collected from the story's start, not from `from`, so that the word tests in the pattern can
    // see the characters before the first candidate.
    story.forEachRun(0, limit, [&](qint32 start, qint32 end, const CharFormat& f) {
        if (f.revision.type == RevisionType::Delete) return;
        region += story.text(start, end);
        for (qint32 p = start; p < end; ++p) storyAt.push_back(p);
    });
    // One entry beyond the last character, for an empty match at the very end of the region.
    storyAt.push_back(limit);
    // A `from` inside deleted text moves on to the next kept character: with 4..7 struck, 5
    // becomes 7. The extra last entry is kept out of the search.
    const qint32 first = qint32(std::lower_bound(storyAt.begin(), storyAt.end() - 1, from) - storyAt.begin());
    const auto toStory = [&](const QRegularExpressionMatch& m) {
        const qint32 s = qint32(m.capturedStart()), e = qint32(m.capturedEnd());
        // The end is taken from the match's last character. Deleted text inside a match thus
        // counts, but deleted text right behind it does not: if the middle of "aXb" is struck,
        // storyAt is {0, 2, 3} and a match of "ab" is 0..3, with a length of 3.
        const qint32 start = storyAt[size_t(s)], end = e > s ? storyAt[size_t(e - 1)] + 1 : start;
        matchLength = end - start;
        return start;
    };
    // Expanded before the pattern is built, as escaping would otherwise turn the caret of ^p into
    // a plain character.
    const QString what = expandSpecials(Text);
    QString pattern = MatchWildcards ? wildcardPattern(what) : QRegularExpression::escape(what);
    // Tests the neighbours instead of using \b, which fails for text ending in a sign: "C++" is
    // found in "use C++ now", although there is no word boundary behind the plus.
    if (MatchWholeWord && !MatchWildcards) pattern = QStringLiteral("(?<![\\w])") + pattern + QStringLiteral("(?![\\w])");
    QRegularExpression re(pattern, (MatchCase || MatchWildcards) ? QRegularExpression::NoPatternOption
                                                                 : QRegularExpression::CaseInsensitiveOption);
    if (Forward) {
        const auto m = re.match(region, first);
        return m.hasMatch() ? toStory(m) : -1;
    }
    qint32 last = -1;
    // Goes through the matches from left to right and keeps the last; toStory() sets matchLength
    // each time, so it belongs to that match as well.
    auto it = re.globalMatch(region, first);
    while (it.hasNext()) last = toStory(it.next());
    return last;
}

// With `replace` 0 it only finds, with 2 it goes on replacing until nothing more is found, and
// with other values it replaces one match. The range or the selection ends up on the last hit and
// stays where it was if there is none.
bool Find::Execute(qint32 replace) {
    const DocumentPtr doc = m_range->Document();
    doc->check();
    m_found = false;
    if (Text.isEmpty()) return false;
    const qint32 length = doc->story().length();
    // A range that covers text confines the search to it and rules out wrapping; a collapsed range
    // or the selection searches on through the story.
    const bool within = !m_selection && m_range->Start() != m_range->End();
    qint32 from = m_selection ? m_range->End() : m_range->Start();
    qint32 limit = within ? m_range->End() : length;
    // Searching back from the selection looks only at the text before it.
    if (m_selection && !Forward) { from = 0; limit = m_range->Start(); }
    const QString replacement = expandSpecials(Replacement.Text);
    qint32 count = 0;
    bool wrapped = false;
    qint32 lastStart = -1, lastEnd = -1;
    while (true) {
        qint32 matchLength = 0;
        const qint32 at = findFrom(from, limit, matchLength);
        if (at < 0) {
            // `wrapped` allows a single further pass from the story's start; without it a text
            // that does not occur would keep the loop running for ever.
            if (Wrap == 1 && !wrapped && !within) {
                wrapped = true;
                limit = from;
                from = 0;
                continue;
            }
            break;
        }
        ++count;
        qint32 end = at + matchLength;
        if (replace != 0) {
            auto hit = std::make_shared<Range>(doc, at, end);
            // Under tracked changes the struck text stays: the story grows by what it gained.
            const qint32 before = doc->story().length();
            hit->SetText(replacement);
            // SetText() leaves `hit` over the new text, so its end is right whether or not struck
            // text stays in front of it.
            end = hit->End();
            // Keeps the limit at the same place in the text: replacing 3 characters by 5 moves it
            // from 20 to 22.
            limit += doc->story().length() - before;
        }
        // Counted back from the end, because under tracked changes the new text does not begin at
        // `at`: with 4..7 struck and two characters put in at 7..9, the start is 9 - 2 = 7.
        lastStart = replace != 0 ? end - qint32(replacement.size()) : at;
        lastEnd = end;
        if (replace != 2) break;
        from = std::max(end, at + 1);
        if (matchLength == 0 && from > limit) break;
    }
    m_found = count > 0;
    m_matches = count;
    if (m_found) {
        if (m_selection) doc->Application().Selection().SetRange(lastStart, lastEnd);
        else m_range->SetRange(lastStart, lastEnd);
    }
    return m_found;
}

}  // namespace word
