/*
 * Gives access to the tables, rows and cells of a document by position instead of by stored
 * offsets. A table handle keeps its container range, nesting level and index, and rows and cells
 * keep the table plus their own indexes. Reads and edits go through Table::span(), which queries
 * the story again, so offsets are fresh on every call. Cell widths live in the character format of
 * the cell's end mark, where both AutoFitBehavior and SetWidth write them.
 */
#include "Tables.h"

#include "Application.h"
#include "Document.h"

#include "QtFonts.h"

namespace word {

// The spans serve only to count the tables; each handle gets a 1-based index and looks up its own
// span later.
Items<Table> tablesIn(const RangePtr& container, qint32 level) {
    const auto spans = container->Document()->story().tables(container->Start(), container->End(), level);
    std::vector<std::shared_ptr<Table>> out;
    for (size_t i = 0; i < spans.size(); ++i) out.push_back(std::make_shared<Table>(container, level, qint32(i + 1)));
    return Items<Table>(std::move(out));
}

Table::Table(RangePtr container, qint32 level, qint32 index)
    : m_container(std::move(container)), m_level(level), m_index(index) {}

// The index is a place, not an identity: if the first of three tables is deleted, the handle with
// index 2 then finds the former third, and the one with index 3 raises.
TableSpan Table::span() const {
    const auto spans = document()->story().tables(m_container->Start(), m_container->End(), m_level);
    if (m_index < 1 || m_index > qint32(spans.size()))
        rt::raise(err::RequestedMemberMissing, QStringLiteral("The requested member of the collection does not exist."));
    return spans[size_t(m_index - 1)];
}

RangePtr Table::Range() const {
    const TableSpan s = span();
    return document()->Range(s.start, s.end);
}

qint32 Table::RowCount() const { return qint32(span().rows.size()); }

Items<Row> Table::Rows() const {
    const TableSpan s = span();
    const Story& story = document()->story();
    // Only end marks at this table's own level count, so merged cells in a nested table don't
    // block the outer rows.
    for (qint32 p = s.start; p < s.end; ++p)
        if (story.at(p) == kCellEnd && story.formatAt(p).tableLevel == m_level && story.formatAt(p).verticalMerge != 0)
            rt::raise(err::RowsNotAccessible,
                      QStringLiteral("Cannot access individual rows in this collection because the table has vertically merged cells."));
    std::vector<std::shared_ptr<Row>> out;
    // shared_from_this() needs the table to be owned by a shared_ptr, as tablesIn creates it; the
    // rows then keep it alive.
    for (size_t r = 0; r < s.rows.size(); ++r) out.push_back(std::make_shared<Row>(shared_from_this(), qint32(r + 1)));
    return Items<Row>(std::move(out));
}

Items<Table> Table::Tables() const { return tablesIn(Range(), m_level + 1); }

void Table::Select() { Range()->Select(); }

void Table::Delete() {
    // Taken before the deletion, because afterwards the same index may find another table or none.
    const TableSpan s = span();
    const DocumentPtr doc = document();
    doc->deleteText(s.start, s.end);
    doc->Application().Selection().SetRange(s.start, s.start);
}

void Table::AutoFitBehavior(qint32 behavior) {
    if (behavior != 1) return;
    const TableSpan s = span();
    Story& story = document()->story();
    // Each column as wide as its longest paragraph, plus the cell margins.
    std::vector<double> widths;
    for (const RowSpan& row : s.rows)
        for (size_t c = 0; c < row.cells.size(); ++c) {
            double longest = 0;
            qint32 from = row.cells[c].start;
            for (qint32 p = row.cells[c].start; p <= row.cells[c].end; ++p) {
                const QChar ch = story.at(p);
                if (ch == kParagraphMark || ch == kCellEnd || ch == kLineBreak) {
                    // With a cell starting at 10 and marks at 12 and 16, the pieces run from 10 to
                    // 12 and from 13 to 16. The max keeps an empty piece from taking its format
                    // from before its start.
                    longest = std::max(longest, textWidthPoints(story.formatAt(std::max(from, p - 1)), story.text(from, p)));
                    from = p + 1;
                }
            }
            // Rows may differ in cell count, so the list grows to the longest row.
            if (widths.size() <= c) widths.resize(c + 1, 0);
            widths[c] = std::max(widths[c], longest + 10.8);
        }
    // A second pass, since a column's width is final only once every row is measured.
    for (const RowSpan& row : s.rows)
        for (size_t c = 0; c < row.cells.size(); ++c)
            story.applyFormat(row.cells[c].end, row.cells[c].end + 1, [&](CharFormat& f) { f.cellWidth = widths[c]; });
}

Items<Cell> Row::Cells() const {
    const TableSpan s = m_table->span();
    std::vector<std::shared_ptr<Cell>> out;
    for (size_t c = 0; c < s.rows[size_t(m_index - 1)].cells.size(); ++c)
        out.push_back(std::make_shared<Cell>(m_table, m_index, qint32(c + 1)));
    return Items<Cell>(std::move(out));
}

RangePtr Row::Range() const {
    const RowSpan r = m_table->span().rows[size_t(m_index - 1)];
    return m_table->document()->Range(r.start, r.end);
}

CellSpan Cell::span() const {
    const TableSpan s = m_table->span();
    // The row is tested first, so the column test never indexes past the last row.
    if (m_row > qint32(s.rows.size()) || m_column > qint32(s.rows[size_t(m_row - 1)].cells.size()))
        rt::raise(err::RequestedMemberMissing, QStringLiteral("The requested member of the collection does not exist."));
    return s.rows[size_t(m_row - 1)].cells[size_t(m_column - 1)];
}

RangePtr Cell::Range() const {
    const CellSpan c = span();
    // The span's end is the position of the end mark itself, hence the extra one to include it.
    return m_table->document()->Range(c.start, c.end + 1);
}

double Cell::Width() const { return m_table->document()->story().formatAt(span().end).cellWidth; }

void Cell::SetWidth(double points) {
    const CellSpan c = span();
    m_table->document()->story().applyFormat(c.end, c.end + 1, [&](CharFormat& f) { f.cellWidth = points; });
}

Items<Table> Cell::Tables() const { return tablesIn(Range(), m_table->level() + 1); }

}  // namespace word
