/*
 * Keeps a story's text and formatting in step: the text is one string, the formats a list of runs
 * whose lengths add up to it. An edit checks its range, splits runs at the edges, changes runs and
 * text, then joins equal neighbours. Where the length changes, the live anchors are moved, and
 * with them the bookmarks, which are pairs of anchors. The changed signal comes last, when the
 * story is consistent again, and carries the piece that stood there, which insertPiece or
 * restoreFormats can put back.
 */
#include "Story.h"

#include "platform/runtime/Error.h"

#include <algorithm>

namespace word {

QString normalizeBreaks(const QString& text) {
    qsizetype feed = text.indexOf(QLatin1Char('\n'));
    // A lone CR is already the paragraph mark, so text without LF needs no work.
    if (feed < 0) return text;
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (; feed >= 0; feed = text.indexOf(QLatin1Char('\n'), from)) {
        // A CR just before the LF is left out of the copied stretch. "A\r\nB\n" has its first LF
        // at 2, so end is 1 and "A" is copied; the next has no CR and ends at 4. The test feed >
        // from keeps an LF at index 0 from looking before the text.
        const qsizetype end = feed > from && text.at(feed - 1) == QLatin1Char('\r') ? feed - 1 : feed;
        out.append(QStringView(text).sliced(from, end - from));
        out.append(kParagraphMark);
        from = feed + 1;
    }
    out.append(QStringView(text).sliced(from));
    return out;
}

Story::Story() = default;

void Story::checkRange(qint32 start, qint32 end) const {
    // An empty range at the very end is valid, which lets text be appended at length().
    if (start < 0 || end < start || end > length())
        rt::raise(rt::err::InvalidProcedureCall, QStringLiteral("The range is outside the story."));
}

QString Story::text(qint32 start, qint32 end) const {
    checkRange(start, end);
    return m_text.mid(start, end - start);
}

// A position on a boundary belongs to the later run. With runs of 5 and 3, position 5 gives {1,
// 0}, 6 gives {1, 1}, and 8, the end, gives {2, 0}, an index past the last run.
std::pair<size_t, qint32> Story::locate(qint32 position) const {
    qint32 at = 0;
    for (size_t i = 0; i < m_runs.size(); ++i) {
        if (position < at + m_runs[i].length) return {i, position - at};
        at += m_runs[i].length;
    }
    return {m_runs.size(), 0};
}

CharFormat Story::formatAt(qint32 position) const {
    if (m_runs.empty()) return {};
    const auto [run, offset] = locate(std::clamp(position, 0, length() - 1));
    return m_runs[run].format;
}

void Story::forEachRun(qint32 start, qint32 end, const std::function<void(qint32, qint32, const CharFormat&)>& visit) const {
    qint32 at = 0;
    for (const Run& r : m_runs) {
        // The run is clipped to the range, so the callback gets story positions that can cover
        // just part of a run.
        const qint32 s = std::max(at, start), e = std::min(at + r.length, end);
        at += r.length;
        if (s < e) visit(s, e, r.format);
        if (at >= end) break;
    }
}

CharFormat Story::paragraphFormatAt(qint32 position) const {
    for (qint32 p = std::max(position, 0); p < length(); ++p)
        if (m_text.at(p) == kParagraphMark || m_text.at(p) == kCellEnd) return formatAt(p);
    // Text after the last mark takes the format of the story's last character; an empty story
    // gives the defaults.
    return formatAt(length() - 1);
}

// Returns the index of the run that starts at the position, cutting one in two if needed: a run of
// 8 split at 3 becomes 3 and 5, and the result is 1. On a boundary nothing is cut, and at the end
// the result is the number of runs.
size_t Story::splitAt(qint32 position) {
    const auto [run, offset] = locate(position);
    if (run == m_runs.size() || offset == 0) return run;
    Run tail{m_runs[run].length - offset, m_runs[run].format};
    m_runs[run].length = offset;
    m_runs.insert(m_runs.begin() + qsizetype(run) + 1, tail);
    return run + 1;
}

// Restores the rule that no run is empty and no two neighbours share a format, which the splits
// and insertions before it may have broken.
void Story::mergeRuns() {
    std::vector<Run> merged;
    for (Run& r : m_runs) {
        if (r.length == 0) continue;
        if (!merged.empty() && merged.back().format == r.format)
            merged.back().length += r.length;
        else
            merged.push_back(std::move(r));
    }
    m_runs = std::move(merged);
}

qint32 Story::insert(qint32 position, const QString& text, const CharFormat& format) {
    const QString clean = normalizeBreaks(text);
    insertRuns(position, clean, {{qint32(clean.size()), format}});
    // The length after the breaks are converted: "a\r\nb" returns 3, not 4.
    return qint32(clean.size());
}

Piece Story::formatted(const QString& text, const std::vector<CharFormat>& formats) {
    Piece out{text, {}};
    for (qsizetype i = 0; i < text.size(); ++i) {
        // There must be a format for each QChar of the text; the index is not checked here.
        const CharFormat& f = formats[size_t(i)];
        if (!out.runs.empty() && out.runs.back().format == f)
            ++out.runs.back().length;
        else
            out.runs.push_back({1, f});
    }
    return out;
}

void Story::insertFormatted(qint32 position, const QString& text, const std::vector<CharFormat>& formats) {
    // The breaks are not converted here, since dropping a CR would shift the characters against
    // their formats.
    insertPiece(position, formatted(text, formats));
}

void Story::insertPiece(qint32 position, const Piece& piece) { insertRuns(position, piece.text, piece.runs); }

// The lengths of the added runs must add up to the size of the text, or formats and text drift
// apart.
void Story::insertRuns(qint32 position, const QString& text, const std::vector<Run>& added) {
    checkRange(position, position);
    if (text.isEmpty()) return;
    // The sum is taken in 64 bits, so it cannot wrap before it is compared.
    if (qint64(length()) + text.size() > std::numeric_limits<qint32>::max())
        rt::raise(rt::err::Overflow, QStringLiteral("The story would be too long."));
    size_t run = splitAt(position);
    m_runs.insert(m_runs.begin() + qsizetype(run), added.begin(), added.end());
    m_text.insert(position, text);
    mergeRuns();
    // Passing the position as the removed end means that nothing was removed.
    shiftAnchors(position, qint32(text.size()), position);
    emit changed({position, 0, qint32(text.size()), false, {}});
}

Piece Story::piece(qint32 start, qint32 end) const {
    checkRange(start, end);
    Piece out{m_text.mid(start, end - start), {}};
    forEachRun(start, end, [&](qint32 s, qint32 e, const CharFormat& f) { out.runs.push_back({e - s, f}); });
    return out;
}

void Story::remove(qint32 start, qint32 end) {
    checkRange(start, end);
    if (start == end) return;
    // A bookmark whose whole text goes vanishes with it.
    std::erase_if(m_bookmarks, [&](const BookmarkEntry& b) {
        const qint32 s = b.start->position(), e = b.end->position();
        // Must run before the anchors move, when the old extent is still known. Removing 2-9 drops
        // a bookmark at 4-8, while removing 2-6 keeps it, shrunk to 2-4. An empty bookmark stays.
        return s < e && start <= s && e <= end;
    });
    Piece before = piece(start, end);
    // The start is split first: the later split at the end adds a run behind first, so that index
    // stays right.
    const size_t first = splitAt(start);
    const size_t last = splitAt(end);
    m_runs.erase(m_runs.begin() + qsizetype(first), m_runs.begin() + qsizetype(last));
    m_text.remove(start, end - start);
    mergeRuns();
    shiftAnchors(start, 0, end);
    emit changed({start, end - start, 0, false, std::move(before)});
}

void Story::applyFormat(qint32 start, qint32 end, const std::function<void(CharFormat&)>& change) {
    checkRange(start, end);
    if (start == end) return;
    Piece before = piece(start, end);
    const size_t first = splitAt(start);
    const size_t last = splitAt(end);
    // The change is called once for each run, not for each character, and must suit the whole run.
    for (size_t i = first; i < last; ++i) change(m_runs[i].format);
    mergeRuns();
    emit changed({start, end - start, end - start, true, std::move(before)});
}

// Takes just the formats from the piece; its text gives the length, and the story's own text stays
// as it is.
void Story::restoreFormats(qint32 position, const Piece& piece) {
    const qint32 end = position + qint32(piece.text.size());
    checkRange(position, end);
    if (position == end) return;
    Piece before = this->piece(position, end);
    const size_t first = splitAt(position);
    const size_t last = splitAt(end);
    m_runs.erase(m_runs.begin() + qsizetype(first), m_runs.begin() + qsizetype(last));
    m_runs.insert(m_runs.begin() + qsizetype(first), piece.runs.begin(), piece.runs.end());
    mergeRuns();
    emit changed({position, end - position, end - position, true, std::move(before)});
}

void Story::clear() {
    remove(0, length());
}

void Story::shiftAnchors(qint32 position, qint32 inserted, qint32 removedEnd) {
    // Dropping the expired anchors first means that each lock below yields an anchor.
    std::erase_if(m_anchors, [](const std::weak_ptr<Anchor>& a) { return a.expired(); });
    const qint32 removed = removedEnd - position;
    for (const auto& weak : m_anchors) {
        const AnchorPtr a = weak.lock();
        qint32 p = a->position();
        // After removing 5-8 an anchor at 10 goes to 7, one at 6 falls back to 5 and one at 5
        // stays.
        if (removed > 0) {
            if (p >= removedEnd) p -= removed;
            else if (p > position) p = position;
        } else if (p > position || (p == position && a->behavior() == InsertBehavior::MoveOnInsert)) {
            p += inserted;
        }
        a->setPosition(p);
    }
}

AnchorPtr Story::anchor(qint32 position, InsertBehavior behavior) {
    checkRange(position, position);
    auto a = std::make_shared<Anchor>(position, behavior);
    // The story holds a weak pointer, so an anchor is updated for as long as its owner keeps the
    // returned one.
    m_anchors.push_back(a);
    return a;
}

void Story::addBookmark(const QString& name, qint32 start, qint32 end) {
    // Checked before the old bookmark goes, so a bad range leaves it in place.
    checkRange(start, end);
    removeBookmark(name);
    BookmarkEntry b{name, anchor(start, InsertBehavior::MoveOnInsert), anchor(end, InsertBehavior::StayOnInsert)};
    // Keeps the list sorted by name without regard to case.
    const auto at = std::lower_bound(m_bookmarks.begin(), m_bookmarks.end(), name, [](const BookmarkEntry& e, const QString& n) {
        return e.name.compare(n, Qt::CaseInsensitive) < 0;
    });
    m_bookmarks.insert(at, std::move(b));
}

// The pointer leads into the list and holds until a bookmark is added or removed.
const BookmarkEntry* Story::bookmark(const QString& name) const {
    for (const BookmarkEntry& b : m_bookmarks)
        if (b.name.compare(name, Qt::CaseInsensitive) == 0) return &b;
    return nullptr;
}

void Story::removeBookmark(const QString& name) {
    std::erase_if(m_bookmarks, [&](const BookmarkEntry& b) { return b.name.compare(name, Qt::CaseInsensitive) == 0; });
}

std::vector<RevisionSpan> Story::revisions(qint32 start, qint32 end) const {
    std::vector<RevisionSpan> out;
    qint32 at = 0;
    for (const Run& r : m_runs) {
        const qint32 s = std::max(at, start), e = std::min(at + r.length, end);
        at += r.length;
        if (s >= e || r.format.revision.type == RevisionType::None) continue;
        // Neighbouring runs that differ in other formatting, such as bold, still form one span
        // when their marks are equal.
        if (!out.empty() && out.back().end == s && out.back().mark == r.format.revision)
            out.back().end = e;
        else
            out.push_back({s, e, r.format.revision});
    }
    return out;
}

std::vector<TableSpan> Story::tables(qint32 start, qint32 end, qint32 level) const {
    checkRange(start, end);
    // The stretches at or below the level, then their rows and cells from the end marks.
    std::vector<TableSpan> out;
    // The walk goes on to the story's end, so a table that begins before end is returned with its
    // later rows too.
    forEachRun(start, length(), [&](qint32 s, qint32 e, const CharFormat& f) {
        if (f.tableLevel < level) return;
        if (!out.empty() && out.back().end == s) out.back().end = e;
        else if (s < end) out.push_back({s, e, level, {}});
    });
    for (TableSpan& table : out) {
        RowSpan row{table.start, table.start, {}};
        qint32 cellStart = table.start;
        forEachRun(table.start, table.end, [&](qint32 s, qint32 e, const CharFormat& f) {
            // Marks of nested tables sit at a deeper level and are skipped; their text stays part
            // of the outer cell.
            if (f.tableLevel != level) return;
            for (qint32 p = s; p < e; ++p) {
                if (m_text.at(p) != kCellEnd) continue;
                if (f.rowEnd) {
                    row.end = p + 1;
                    table.rows.push_back(row);
                    row = RowSpan{p + 1, p + 1, {}};
                } else {
                    row.cells.push_back({cellStart, p});
                }
                // The next cell starts after each mark. With "a", mark, "b", mark, row mark from
                // 0, the cells are 0-1 and 2-3 and the row is 0-5.
                cellStart = p + 1;
            }
        });
    }
    return out;
}

}  // namespace word
