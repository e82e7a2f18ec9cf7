/*
 * Converts a word::Story into a QTextDocument and back, and maps places between the document and
 * the text the box shows. Filler walks the story's runs and tables with one cursor that moves on
 * through the document; Reader walks the document's frames and appends to a story. Both rely on
 * the same marks left in the formats: the object type and property of hidden text, and the flag on
 * an empty block before an opening table. The position functions build on shownBlocks, which is
 * worked out afresh at each call, so they hold no state that an edit could make stale. A document
 * must go through prepare before it can lay out hidden text.
 */
#include "RichTextDocument.h"

#include "Colors.h"
#include "Twips.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>

namespace forms::richtext {
namespace {

// The object type picks the layout handler and marks the character as hidden; the property carries
// the run's text, which Reader writes back to the story.
constexpr int kHiddenObject = QTextFormat::UserObject + 1;
constexpr int kHiddenText = QTextFormat::UserProperty + 1;
// A document starts with a block: before a table that opens the text it stands empty, and is
// no paragraph of the text until something is typed into it.
constexpr int kBeforeTable = QTextFormat::UserProperty + 2;

// Both tests are needed. A length of 1 is the block's separator alone, which an ordinary empty
// paragraph has too, and the flag stays in the block's format after something is typed.
bool standsBeforeTable(const QTextBlock& block) { return block.length() == 1 && block.blockFormat().boolProperty(kBeforeTable); }

// Hidden text takes no room and draws nothing.
class HiddenTextLayout : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;
    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat&) override { return {0, 0}; }
    void drawObject(QPainter*, const QRectF&, QTextDocument*, int, const QTextFormat&) override {}
};

// Hidden text is an object character of the hidden-text type; other characters of that
// format (typed beside it) are shown.
bool isHiddenObject(const QTextCharFormat& format) { return format.objectType() == kHiddenObject; }
bool isHidden(QChar c, const QTextCharFormat& format) { return c == QChar::ObjectReplacementCharacter && isHiddenObject(format); }

// Indents travel in points in the story and in pixels (not rounded) in the document.
double pixelsOf(double points) { return points * 20 / twipsPerPixel(); }
// Rounding to a whole twip, a twentieth of a point, removes what the division left over: at 15
// twips per pixel, 36 points become 48 pixels and come back as exactly 36.
double pointsOf(double pixels) { return std::round(pixels * twipsPerPixel()) / 20; }

// An alignment outside 0 to 3 falls back to left, so it is read back as 0.
QTextBlockFormat blockFormat(const word::CharFormat& mark) {
    static const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    QTextBlockFormat out;
    out.setAlignment(mark.alignment >= 0 && mark.alignment < 4 ? alignments[mark.alignment] : Qt::AlignLeft);
    out.setLeftMargin(pixelsOf(mark.leftIndent));
    out.setRightMargin(pixelsOf(mark.rightIndent));
    out.setTextIndent(pixelsOf(mark.firstLineIndent));
    return out;
}

// The inverse of blockFormat. The mask drops vertical flags, which would make the comparisons
// fail.
void setParagraph(word::CharFormat& mark, const QTextBlockFormat& format) {
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
    mark.alignment = horizontal == Qt::AlignHCenter ? 1 : horizontal == Qt::AlignRight ? 2 : horizontal == Qt::AlignJustify ? 3 : 0;
    mark.leftIndent = pointsOf(format.leftMargin());
    mark.rightIndent = pointsOf(format.rightMargin());
    mark.firstLineIndent = pointsOf(format.textIndent());
}

// An automatic colour sets no foreground, which leaves the character to the box's palette and lets
// the reading side tell that no colour was chosen.
QTextCharFormat boxFormat(const word::CharFormat& f) {
    QTextCharFormat out;
    out.setFontFamilies({f.fontName});
    out.setFontPointSize(f.size);
    out.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    out.setFontItalic(f.italic);
    out.setFontUnderline(f.underline != 0);
    if (f.color != word::kColorAutomatic) out.setForeground(fromOleColor(f.color));
    return out;
}

// Which characters of a block are hidden text.
std::vector<bool> hiddenChars(const QTextBlock& block) {
    // A block's length counts its separator, which gets no entry here; an invalid block has length
    // 0 and gives an empty list.
    std::vector<bool> hidden(size_t(std::max(0, block.length() - 1)), false);
    // Fragment positions count from the document's start, entries from the block's: in a block at
    // 10, character 2 of a fragment at 13 is entry 5.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QString text = fragment.text();
        for (int k = 0; k < text.size(); ++k)
            hidden[size_t(fragment.position() + k - block.position())] = isHidden(text.at(k), fragment.charFormat());
    }
    return hidden;
}

// Writes one story into one document. It keeps a reference to the story, which must outlive it.
class Filler {
public:
    explicit Filler(const word::Story& story) : m_story(story) {}

    // Text and tables take turns: the runs up to a table, the table, then on from its end. The
    // table starts are gathered before anything is written, because runs must know at a
    // paragraph's end whether a table follows.
    void fill(QTextDocument& document) {
        QTextCursor cursor(&document);
        qint32 at = 0;
        const std::vector<word::TableSpan> tables = m_story.tables(0, m_story.length());
        for (const word::TableSpan& table : tables) m_tableStarts << table.start;
        for (const word::TableSpan& table : tables) {
            runs(cursor, at, table.start);
            // No paragraph precedes this table, so the document's first block is left over and
            // gets the flag that keeps it out of the text.
            if (table.start == 0) {
                QTextBlockFormat before;
                before.setProperty(kBeforeTable, true);
                cursor.setBlockFormat(before);
            }
            put(cursor, table);
            at = table.end;
        }
        runs(cursor, at, m_story.length());
    }

private:
    // [start, end) at the cursor; a paragraph's end gives its block the paragraph's format,
    // and the story's last mark opens no block after it.
    void runs(QTextCursor& cursor, qint32 start, qint32 end) {
        m_story.forEachRun(start, end, [&](qint32 s, qint32 e, const word::CharFormat& f) {
            // Checked before hidden text, so a deleted run leaves no object behind either.
            if (f.revision.type == word::RevisionType::Delete) return;
            const QTextCharFormat format = boxFormat(f);
            // The whole run becomes a single object, even if it holds paragraph marks: those stay
            // in the property and open no block.
            if (f.hidden) {
                QTextCharFormat hidden = format;
                hidden.setObjectType(kHiddenObject);
                hidden.setProperty(kHiddenText, m_story.text(s, e));
                cursor.insertText(QString(QChar::ObjectReplacementCharacter), hidden);
                return;
            }
            QString pending;
            for (qint32 p = s; p < e; ++p) {
                const QChar c = m_story.at(p);
                // Line and section breaks end a block here just as a paragraph mark does, and so
                // does the row end of a nested table.
                const bool breaks = c == word::kParagraphMark || c == word::kLineBreak || c == word::kSectionBreak ||
                                    (c == word::kCellEnd && f.rowEnd);
                if (!breaks) {
                    pending += c == word::kCellEnd ? word::kTab : c;  // a nested table's cells
                    continue;
                }
                // The text goes in before the block is formatted and left, and the exchange
                // empties it for the next paragraph.
                cursor.insertText(std::exchange(pending, {}), format);
                cursor.setBlockFormat(blockFormat(m_story.paragraphFormatAt(p)));
                // In "A¶B¶", of length 4, the mark at 1 opens a block and the one at 3, the last
                // character, does not. The new block starts with an empty format so that it does
                // not inherit the alignment and indents just set.
                if (p < m_story.length() - 1 && !m_tableStarts.contains(p + 1)) cursor.insertBlock(QTextBlockFormat(), format);
            }
            // A run may stop in mid-paragraph; the next one goes on in the same block with its own
            // format.
            cursor.insertText(pending, format);
        });
    }

    // A cell's merge state sits on its end mark: 1 starts a merge downwards, 2 continues it. A row
    // too short to have this column answers 0, which ends a merge.
    qint32 mergeAt(const word::TableSpan& table, size_t row, size_t col) const {
        const auto& cells = table.rows[row].cells;
        return col < cells.size() ? m_story.formatAt(cells[col].end).verticalMerge : 0;
    }

    // Builds the table at the cursor and leaves the cursor in the block after it, where fill goes
    // on. The widest row sets the column count, so rows of 3 and 2 cells give 3 columns with one
    // cell empty; the widths come from the first row alone, and there must be at least one row.
    void put(QTextCursor& cursor, const word::TableSpan& table) {
        size_t columns = 1;
        for (const word::RowSpan& row : table.rows) columns = std::max(columns, row.cells.size());
        QTextTableFormat format;
        format.setBorder(0);
        format.setCellSpacing(0);
        QList<QTextLength> widths;
        for (const word::CellSpan& cell : table.rows.front().cells)
            widths << QTextLength(QTextLength::FixedLength, pixelsOf(m_story.formatAt(cell.end).cellWidth));
        format.setColumnWidthConstraints(widths);
        QTextTable* box = cursor.insertTable(int(table.rows.size()), int(columns), format);
        for (size_t r = 0; r < table.rows.size(); ++r)
            for (size_t c = 0; c < table.rows[r].cells.size(); ++c) {
                const word::CellSpan& cell = table.rows[r].cells[c];
                QTextCursor inCell = box->cellAt(int(r), int(c)).firstCursorPosition();
                runs(inCell, cell.start, cell.end);
                // The cell's last paragraph has no mark of its own, so its format comes from the
                // cell's end mark.
                inCell.setBlockFormat(blockFormat(m_story.formatAt(cell.end)));
            }
        // Merging waits until every cell is filled, as cellAt would otherwise give the same cell
        // for each row it covers. States 1, 2, 2, 0 down a column merge three rows; a 1 with no 2
        // below it stays a single cell.
        for (size_t c = 0; c < columns; ++c)
            for (size_t r = 0; r < table.rows.size(); ++r) {
                if (mergeAt(table, r, c) != 1) continue;
                size_t last = r;
                while (last + 1 < table.rows.size() && mergeAt(table, last + 1, c) == 2) ++last;
                if (last > r) box->mergeCells(int(r), int(c), int(last - r + 1), 1);
            }
        // The last position is still inside the last cell; the next block is the one that follows
        // the table.
        cursor = box->lastCursorPosition();
        cursor.movePosition(QTextCursor::NextBlock);
    }

    const word::Story& m_story;
    // A table takes the place after a paragraph: no empty block opens before it.
    QList<qint32> m_tableStarts;
};

// Appends the document's content to the end of the story, leaving what the story already holds. It
// keeps references to the story and to the format function, so both must outlive it.
class Reader {
public:
    Reader(word::Story& story, const StoryFormat& storyFormat) : m_story(story), m_storyFormat(storyFormat) {}

    // Goes through the top level only, as readTable takes the blocks in cells. A frame that is no
    // table has no current block and is passed over.
    void read(const QTextDocument& document) {
        for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
            if (auto* table = qobject_cast<QTextTable*>(it.currentFrame()))
                readTable(*table);
            else if (it.currentBlock().isValid() && !standsBeforeTable(it.currentBlock()))
                readBlock(it.currentBlock(), 0);
        }
    }

private:
    // Sets the table level for every piece, whatever the format function gave: 0 for text outside
    // tables, 1 inside. Empty text adds nothing, so callers may pass what they have gathered
    // without checking.
    void add(const QString& text, word::CharFormat format, qint32 level) {
        if (text.isEmpty()) return;
        format.tableLevel = level;
        m_story.insert(m_story.length(), text, format);
    }

    // The block's own character format is that of its end, so an empty paragraph keeps its font as
    // well.
    word::CharFormat markOf(const QTextBlock& block) const {
        word::CharFormat mark = m_storyFormat(block.charFormat());
        setParagraph(mark, block.blockFormat());
        return mark;
    }

    // Adds the block's text without an end mark; the caller ends it with a paragraph mark or a
    // cell end.
    void readContent(const QTextBlock& block, qint32 level) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const word::CharFormat format = m_storyFormat(fragment.charFormat());
            QString shown;
            // Neighbouring objects of equal format can share one fragment, so each character is
            // tested and each object writes its own text.
            for (int k = 0; k < fragment.length(); ++k) {
                const QChar c = fragment.text().at(k);
                if (!isHidden(c, fragment.charFormat())) {
                    shown += c == QChar::LineSeparator ? word::kLineBreak : c;
                    continue;
                }
                // The shown text before the object is added first, which keeps the story in order.
                add(std::exchange(shown, {}), format, level);
                word::CharFormat hidden = format;
                hidden.hidden = true;
                add(fragment.charFormat().property(kHiddenText).toString(), hidden, level);
            }
            add(shown, format, level);
        }
    }

    void readBlock(const QTextBlock& block, qint32 level) {
        readContent(block, level);
        add(QString(word::kParagraphMark), markOf(block), level);
    }

    void readTable(const QTextTable& table) {
        const QList<QTextLength> widths = table.format().columnWidthConstraints();
        for (int r = 0; r < table.rows(); ++r) {
            for (int c = 0; c < table.columns(); ++c) {
                const QTextTableCell cell = table.cellAt(r, c);
                if (cell.column() != c) continue;  // covered from the left
                word::CharFormat end;
                // Only the row where a cell begins carries its content; the rows it covers below
                // get an empty cell marked 2.
                if (cell.row() == r) {
                    auto it = cell.begin();
                    QTextBlock block = it.currentBlock();
                    // Reading runs one block behind, so that the last block is ended by the cell's
                    // mark and not by a paragraph mark: blocks A and B give "A¶B" and then the
                    // cell end.
                    for (++it; !it.atEnd(); ++it)
                        if (it.currentBlock().isValid()) {
                            readBlock(block, 1);
                            block = it.currentBlock();
                        }
                    readContent(block, 1);
                    end = markOf(block);
                    end.verticalMerge = cell.rowSpan() > 1 ? 1 : 0;
                } else {
                    end = m_storyFormat(cell.format());
                    end.verticalMerge = 2;
                }
                if (c < widths.size()) end.cellWidth = pointsOf(widths[c].rawValue());
                add(QString(word::kCellEnd), end, 1);
            }
            // Each row closes with one more cell end, told from the ordinary ones by rowEnd.
            word::CharFormat rowEnd = m_storyFormat(QTextCharFormat());
            rowEnd.rowEnd = true;
            add(QString(word::kCellEnd), rowEnd, 1);
        }
    }

    word::Story& m_story;
    const StoryFormat& m_storyFormat;
};

}  // namespace

// The document owns the handler as its parent. The registration belongs to the current layout, so
// a document given another layout must be prepared again.
void prepare(QTextDocument& document) {
    document.documentLayout()->registerHandler(kHiddenObject, new HiddenTextLayout(&document));
}

void fill(QTextDocument& document, const word::Story& story) {
    document.clear();
    Filler(story).fill(document);
}

// The story is not emptied first; the caller passes a new one to get this document alone.
void read(const QTextDocument& document, word::Story& story, const StoryFormat& storyFormat) {
    Reader(story, storyFormat).read(document);
}

namespace {

// What follows a cell's text up to the next cell's: its tab, a tab for each cell merged
// into one above it, and a line break at each row's end.
QString cellSeparator(const QTextTable& table, const QTextTableCell& cell) {
    // In a table of two columns and two rows whose first column is merged down, the top right cell
    // gives a tab, CR LF for the row's end, and a tab for the covered cell below: four characters.
    QString out = QStringLiteral("\t");
    int row = cell.row(), col = cell.column() + cell.columnSpan();
    while (true) {
        if (col >= table.columns()) {
            out += QStringLiteral("\r\n");
            if (++row >= table.rows()) return out;
            col = 0;
        }
        const QTextTableCell next = table.cellAt(row, col);
        // A cell that begins exactly here has its own text, so the separator ends before it.
        if (next.row() == row && next.column() == col) return out;
        if (next.column() == col) out += QStringLiteral("\t");
        col = next.column() + next.columnSpan();
    }
}

}  // namespace

// Walks every block in document order, those in cells included. The starts run on through text and
// separators: "ab" followed by "cd" gives 0 and 4.
std::vector<ShownBlock> shownBlocks(const QTextDocument& document) {
    std::vector<ShownBlock> out;
    qint32 start = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (standsBeforeTable(block)) continue;
        ShownBlock shown{block, start, {}, {}};
        const QString text = block.text();
        const std::vector<bool> hidden = hiddenChars(block);
        for (int k = 0; k < text.size(); ++k)
            if (!hidden[size_t(k)]) shown.text += text.at(k);
        const QTextCursor at(block);
        if (const QTextTable* table = at.currentTable()) {
            const QTextTableCell cell = table->cellAt(block.position());
            // Paragraphs within a cell are parted by CR LF; only the cell's last block brings the
            // tab and any row ends.
            shown.separator = cell.lastCursorPosition().block() != block ? QStringLiteral("\r\n") : cellSeparator(*table, cell);
        } else if (block.next().isValid()) {
            shown.separator = QStringLiteral("\r\n");
        }
        start += qint32(shown.text.size() + shown.separator.size());
        out.push_back(std::move(shown));
    }
    return out;
}

// Counts the shown characters before the place: in a block starting at 4 with a hidden character
// at offset 1, offset 3 gives 6. A position in a block that is not shown, such as the empty one
// before a table, gives 0.
qint32 textPosition(const QTextDocument& document, int position) {
    const QTextBlock block = document.findBlock(position);
    for (const ShownBlock& shown : shownBlocks(document)) {
        if (shown.block != block) continue;
        const std::vector<bool> hidden = hiddenChars(block);
        const int offset = std::clamp(position - block.position(), 0, int(hidden.size()));
        return shown.start + qint32(std::count(hidden.begin(), hidden.begin() + offset, false));
    }
    return 0;
}

// In "ab" CR LF "cd", place 3 lies between CR and LF and goes back to the end of "ab", while 4 is
// the start of "cd", document position 3. The last block takes every place beyond it, so one that
// is too large ends at the document's last shown block.
int documentPosition(const QTextDocument& document, qint32 position) {
    const std::vector<ShownBlock> blocks = shownBlocks(document);
    for (const ShownBlock& shown : blocks) {
        const std::vector<bool> hidden = hiddenChars(shown.block);
        const qint32 end = shown.start + qint32(shown.text.size());
        if (position > end && position < end + qint32(shown.separator.size()) && &shown != &blocks.back())
            return shown.block.position() + int(hidden.size());  // inside the separator
        if (position > end && &shown != &blocks.back()) continue;
        // Just after the shown character before the place: hidden text there lies after it.
        qint32 seen = shown.start;
        size_t k = 0;
        // With the second of three characters hidden, place 1 stops before the hidden one and
        // place 2 passes it, giving offset 3.
        while (seen < position && k < hidden.size())
            if (!hidden[k++]) ++seen;
        return shown.block.position() + int(k);
    }
    return 0;
}

}  // namespace forms::richtext

#include "RichTextDocument.moc"
