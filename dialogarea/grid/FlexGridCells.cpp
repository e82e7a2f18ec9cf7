// The grid's rows and cells: loading XML rows, the one cell writer that shortens dates and
// wraps text to its column, the full texts kept by load number, removal and row colours.
#include "clsFlexGrid.h"

#include "platform/forms/Form.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/Strings.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QRegularExpression>

using trace::Procedure;

namespace grid {

namespace {
// Words are split on this blank and put back with it, and the same blank is inserted to break a
// word too wide for its column.
const QString kBlank = QStringLiteral(" ");

// A positional value of the XML's "null" shows as nothing.
QString CellValue(const QString& value) { return value == QLatin1String("null") ? QString() : value; }

// The match is exact, so a lower-case "y" or an absent element leaves the row unselected.
bool RowIsSelectedXML(const xml::Node& node, const QString& name) {
    return ChildNodeText(node, name) == QLatin1String("Y");
}
}  // namespace

// Holds Rows times Cols texts in one run, with at least one entry even for an empty grid. A resize
// keeps the texts already at the front, so adding rows leaves earlier slots alone, but a changed
// column count gives every slot after the first row a new meaning.
void clsFlexGrid::resizeCellStore() {
    const forms::Grid& grid = control();
    m_asCellText.resize(size_t(std::max(1, grid.Rows() * grid.Cols())));
}

// The slot comes from the row's load number in RowData, not from its present position, so a text
// is still found after a sort has moved its row. With 5 columns, a row loaded as number 3 and now
// shown at position 1 has column 2 at 3 * 5 + 2 = 17.
qint32 clsFlexGrid::cellIndex(qint32 lRow, qint32 lCol) const {
    const qint32 index = control().RowData(lRow) * control().Cols() + lCol;
    if (index < 0 || index >= qint32(m_asCellText.size())) rt::raise(rt::err::SubscriptOutOfRange);
    return index;
}

void clsFlexGrid::Populate(clsXMLRows& objRows, const QStringList* fixedValues) {
    Procedure proc(QStringLiteral("clsFlexGrid.Populate"));
    proc.inner([&] {
        proc.step();
        // With no sorted column remembered, the first heading click after a load sorts ascending.
        m_lSortOrder = -1;
        m_lSortColumn = -1;
        if (objRows.Count() <= 0) {
            RemoveDataRows();
            return;
        }
        proc.step();
        RemoveDataRows();
        control().setFixedCols(1);
        resizeCellStore();
        AddDataRows(objRows);
        // The fixed values come after the data rows because their number is checked against the
        // finished row count.
        if (fixedValues) AddFixedColValues(*fixedValues);
        AlignText();
    });
}

void clsFlexGrid::AddDataRows(clsXMLRows& objRows) {
    Procedure proc(QStringLiteral("clsFlexGrid.AddDataRows"));
    proc.inner([&] {
        forms::Grid& grid = control();
        // addRow works onward from the current row, so loading starts at the heading and the first
        // record lands in row 1.
        grid.setRow(0);
        while (std::optional<FieldCollection> fields = objRows.NextRow()) {
            proc.step();
            const qint32 r = addRow();
            if (m_bHasColumnMap) {
                for (const clsValueToColumnIndex& item : *fields) {
                    // Column 0 holds the selection mark, so 0 doubles as the answer for a field
                    // without a column, and such a value is dropped.
                    const qint32 c = ColumnFromValue(item);
                    if (c != 0) SetGridCellValue(r, c, item.Value);
                }
            } else {
                // Without a map the values are taken in order from column 1, leaving column 0 to
                // the selection mark.
                qint32 c = 1;
                for (const clsValueToColumnIndex& item : *fields) SetGridCellValue(r, c++, CellValue(item.Value));
            }
            proc.step();
            if (objRows.RowType() == 2 && RowIsSelectedXML(objRows.CurrentRowNode(), QStringLiteral("isSelected"))) {
                qint32 row = grid.Row();
                // SelectRow ends with the current cell on this same row, so the next addRow still
                // continues below it.
                SelectRow(true, row);
                LoadedSelectedRow.fire(row);
            }
        }
    });
}

// Moves to the row after the current one and grows the grid only when the current row is the last.
// From a lone heading, Rows goes from 1 to 2 and the new row gets number 1. The current row is set
// again after the growth, since the step below counts from it.
qint32 clsFlexGrid::addRow() {
    forms::Grid& grid = control();
    if (grid.Rows() == grid.Row() + 1) {
        const qint32 row = grid.Row();
        grid.setRows(grid.Rows() + 1);
        grid.setRow(row);
        resizeCellStore();
    }
    grid.setRow(grid.Row() + 1);
    // The load number equals the position at load time. It picks the row's slot in the text store,
    // so it must be set before a cell of the row is written.
    grid.setRowData(grid.Row(), grid.Row());
    return grid.Row();
}

// Value k - 1 goes to row k, so 3 values need a grid of exactly 4 rows, heading included; another
// count raises an error before a cell is touched. The texts go straight to the grid and not into
// the text store that GridCellValue reads.
void clsFlexGrid::AddFixedColValues(const QStringList& values) {
    Procedure proc(QStringLiteral("clsFlexGrid.AddFixedColValues"));
    proc.inner([&] {
        forms::Grid& grid = control();
        if (grid.Rows() != values.size() + 1)
            rt::raise(-1, QStringLiteral("Number of fixed values does not equal the number of rows in the grid"));
        for (qint32 k = 1; k <= values.size(); ++k) {
            grid.setCol(0);
            grid.setRow(k);
            grid.setText(values[k - 1]);
        }
    });
}

void clsFlexGrid::SetGridCellValue(qint32 lRow, qint32 lCol, const QString& sText) {
    // The other overload may shorten a date in the string it is given, so it works on a copy here
    // and the caller's text stays as it was.
    QString text = sText;
    SetGridCellValue(lRow, lCol, text);
}

void clsFlexGrid::SetGridCellValue(qint32 lRow, qint32 lCol, QString& sText) {
    Procedure proc(QStringLiteral("clsFlexGrid.SetGridCellValue"));
    proc.inner([&] {
        proc.step();
        qint32 lines = 1;
        // Text is measured with the form's font metrics. Without a form neither the grid nor the
        // store is written, and the row is given the height of one line.
        if (const forms::Form* form = findGridForm()) {
            forms::Grid& grid = control();
            if (lCol > grid.Cols() - 1)
                modAppTrace::GlobalTrace(proc.source(),
                                         QStringLiteral("Attempting to set a value in a non-existent column. (%1,%2)")
                                             .arg(lRow)
                                             .arg(lCol),
                                         TRACE_LEVEL::tlHEAVYDEBUG);
            proc.step();
            // The store has to grow before cellIndex runs, because cellIndex raises an error for a
            // slot past its end.
            if (lRow > grid.Rows() - 1) {
                grid.setRows(lRow + 1);
                grid.setRowData(grid.Rows() - 1, grid.Rows() - 1);
                resizeCellStore();
            }
            proc.step();
            const qint32 index = cellIndex(lRow, lCol);
            // A hidden column needs no wrapping, so its text is kept whole, dates included, and
            // the row height is left alone.
            if (column(lCol).Width == 0) {
                grid.setTextMatrix(lRow, lCol, sText);
                m_asCellText[size_t(index)] = sText;
                return;
            }
            proc.step();
            QString display;
            lines = wrapText(sText, lCol, *form, display);
            grid.setTextMatrix(lRow, lCol, display);
            // The stored text has none of the blanks inserted for wrapping, so it can be wrapped
            // again at another width. In a date column it is the shortened text, as wrapText has
            // edited sText by now.
            m_asCellText[size_t(index)] = sText;
        }
        proc.step();
        SetRowHeight(lRow, lines);
        // This can lead back here through ReWrapLastColumn, which writes each cell of the last
        // visible column.
        CheckScrollBar();
    });
}

// Shortens a date column's text, wraps it to the column and gives the lines it takes: a word
// that does not fit the rest of a line starts the next, and only a word wider than the column
// is broken by inserted blanks; each explicit break, each line begun and each date word that
// does not fit adds to the count.
qint32 clsFlexGrid::wrapText(QString& sText, qint32 lCol, const forms::Form& form, QString& display) const {
    const forms::Grid& grid = control();
    double extraLines = 0;
    for (qsizetype start = 0;;) {
        qsizetype found = sText.indexOf(QLatin1String("\r\n"), start);
        if (found < 0) found = sText.indexOf(QLatin1Char('\n'), start);
        if (found < 0) break;
        start = found + 1;
        extraLines += 1.5;
    }
    const bool isDate = ColumnIsDate(lCol);
    if (isDate) {
        static const QRegularExpression seconds(QStringLiteral(":\\d+\\.\\d*"),
                                                QRegularExpression::CaseInsensitiveOption |
                                                    QRegularExpression::MultilineOption);
        // Takes off seconds that carry a decimal point: "10:15:30.000" becomes "10:15", while
        // "10:15:30" stays as it is.
        sText.remove(seconds);
    }
    // Leaves room on both sides for the grid line and two pixels. With a line width of 1 and 15
    // twips to the pixel, 2 * 3 * 15 = 90 twips go, so a column of 1500 wraps at 1410.
    const double wrapWidth =
        rt::roundHalfEven(grid.ColWidth(lCol) - 2 * (grid.GridLineWidth() + 2) * forms::twipsPerPixel());
    if (!sText.isEmpty()) {
        QString line;
        // Runs of blanks give empty words, each of which puts its blank back, so the spacing
        // survives. The displayed text ends with one extra blank.
        for (QString word : sText.split(kBlank)) {
            if (form.TextWidth(line + word) > wrapWidth && !isDate && !line.trimmed().isEmpty() &&
                form.TextWidth(word) <= wrapWidth) {
                // A word that fits a line of its own starts the next line whole.
                line = word + kBlank;
                extraLines += 1;
            } else if (form.TextWidth(line + word) > wrapWidth) {
                // Date text is not broken up; the word goes out whole and just adds to the line
                // count.
                if (isDate) {
                    line += kBlank;
                    extraLines += 1;
                } else {
                    // A blank goes in before each character that would overflow, counting room for
                    // a blank after it. If 4 characters of equal width fit, "abcdefgh" on an empty
                    // line becomes "abc def gh" and adds 2 lines.
                    QString broken;
                    for (const QChar ch : word) {
                        if (form.TextWidth(line + ch + kBlank) > wrapWidth) {
                            broken += kBlank + ch;
                            line = ch;
                            extraLines += 1;
                        } else {
                            broken += ch;
                            line += ch;
                        }
                    }
                    line += kBlank;
                    word = broken;
                }
            } else {
                line += word + kBlank;
            }
            display += word + kBlank;
        }
    }
    // The sum starts from the one line that any text takes. A single "\n" adds 1.5, and 2.5 rounds
    // to the even 2; two of them give 4.
    return qint32(rt::roundHalfEven(extraLines + 1));
}

QString clsFlexGrid::GridCellValue(qint32 lRow, qint32 lCol, bool bStripColumnNumber) const {
    Procedure proc(QStringLiteral("clsFlexGrid.GridCellValue"));
    return proc.inner([&] {
        proc.step();
        const forms::Grid& grid = control();
        // For either index, -1 stands for the selected row or column.
        if (lRow == -1) lRow = grid.RowSel();
        if (lCol == -1) lCol = grid.ColSel();
        QString value = m_asCellText[size_t(cellIndex(lRow, lCol))];
        // Cuts a heading after its first dot, so "3. Name" gives "Name". Without a dot, indexOf
        // gives -1 and the cut starts at 0, which keeps the whole text.
        if (bStripColumnNumber && lRow < grid.FixedRows() && m_bShowColumnNumbers)
            value = rt::Trim(value.mid(value.indexOf(QLatin1Char('.')) + 1));
        return value;
    });
}

void clsFlexGrid::RemoveDataRows() {
    Procedure proc(QStringLiteral("clsFlexGrid.RemoveDataRows"));
    proc.inner([&] {
        forms::Grid& grid = control();
        proc.ignoring([&] {
            // Two rows leave one free row while the heading becomes fixed; the grid is then cut to
            // the heading alone.
            grid.setRows(2);
            grid.setFixedRows(1);
            grid.setRows(1);
            const qint32 mode = grid.SelectionMode();
            // The selection mode is set to 0 while the current cell moves to the corner, then put
            // back.
            grid.setSelectionMode(0);
            grid.setCol(0);
            grid.setRow(0);
            grid.setSelectionMode(mode);
        });
        proc.step();
        // One row is left, so the store shrinks to its first Cols entries, which are the heading
        // texts.
        resizeCellStore();
        CheckScrollBar();
    });
}

void clsFlexGrid::RemoveRow(qint32 lRow) {
    Procedure proc(QStringLiteral("clsFlexGrid.RemoveRow"));
    proc.inner([&] {
        proc.step();
        forms::Grid& grid = control();
        if (lRow > grid.Rows() - 1) return;
        // Two rows mean the heading and one data row, so removing it is the same as emptying the
        // grid.
        if (grid.Rows() == 2) {
            RemoveDataRows();
            CheckScrollBar();
            return;
        }
        proc.step();
        grid.RemoveItem(lRow);
        const auto first = m_asCellText.begin() + qsizetype(lRow) * grid.Cols();
        m_asCellText.erase(first, first + grid.Cols());
        for (qint32 r = lRow; r < grid.Rows(); ++r) grid.setRowData(r, grid.RowData(r) - 1);
        CheckScrollBar();
    });
}

void clsFlexGrid::SetRowBackgroundColor(qint32 lRow, qint64 lColor) {
    Procedure proc(QStringLiteral("clsFlexGrid.SetRowBackgroundColor"));
    proc.inner([&] {
        proc.step();
        forms::Grid& grid = control();
        if (lRow > grid.Rows() - 1) return;
        // The position, range and fill style are saved here and put back at the end, so colouring
        // a row does not change what the user has selected.
        const qint32 col = grid.Col(), row = grid.Row(), colSel = grid.ColSel(), rowSel = grid.RowSel();
        const qint32 fillStyle = grid.FillStyle();
        // Moving the current cell collapses the range, so the range follows the cell.
        grid.setCol(grid.FixedCols());
        grid.setRow(lRow);
        // The range starts after the fixed columns, so the selection mark's cell keeps its own
        // colour. Fill style 1 makes the colour apply to the whole range and not just to the
        // current cell.
        grid.setColSel(grid.Cols() - 1);
        grid.setRowSel(lRow);
        grid.setFillStyle(1);
        grid.setCellBackColor(lColor);
        grid.setCol(col);
        grid.setRow(row);
        grid.setColSel(colSel);
        grid.setRowSel(rowSel);
        grid.setFillStyle(fillStyle);
    });
}

}  // namespace grid
