// The grid into a table of the document: the captions in the first row, then one checked
// row per table row, each visible column that is not a check box in the next cell.
#include "clsGrid.h"

#include "LibraryContext.h"
#include "NodeCursor.h"

#include "platform/word/Range.h"
#include "platform/word/Tables.h"

namespace hotzone {
namespace {

// The point size of captions and data alike, since both kinds of cell go through writeCell.
constexpr double cellPoints = 8;

void writeCell(word::Cell& cell, const QString& text) {
    const word::RangePtr range = cell.Range();
    // The cell keeps its end mark, as the word processor keeps it when a cell's text is set.
    range->SetEnd(range->End() - 1);
    range->SetText(text);
    range->Font()->SetSize(cellPoints);
}

}  // namespace

// The table's own rows drive the loop, so the caller sizes the table beforehand: checked rows
// beyond its last row are not written. With four table rows and two checked rows, table rows 1 and
// 2 are filled and row 3 is logged and left as it is.
void clsGrid::FillTable(word::Table& objTable) {
    auto proc = procedure(QStringLiteral("clsGrid.FillTable"));
    proc.topLevel([&] {
        proc.step();
        NodeCursor checked(CheckedRows());
        checked.reset();
        qint32 counter = 0;
        for (const auto& row : objTable.Rows()) {
            proc.step();
            // The header has to come first because FillTableHeader builds the column list that
            // FillTableRow reads. The cursor is not advanced for this row, so the first checked
            // row goes to table row 1.
            if (counter == 0) {
                FillTableHeader(*row);
            } else if (const xml::Node next = checked.nextNode(); !next) {
                logError(proc.source(), QStringLiteral("Expecting to find a checked row but didn't find one at row ") +
                                            QString::number(counter));
            } else {
                FillTableRow(*row, next, counter);
            }
            ++counter;
        }
    });
}

// Two counters run here: k counts every column definition, cellPosition only the columns that get
// a cell. For visible, check box, visible the list becomes 1, 3, 1 and the captions go to cells 1
// and 2.
void clsGrid::FillTableHeader(word::Row& row) {
    auto proc = procedure(QStringLiteral("clsGrid.FillTableHeader"));
    proc.inner([&] {
        proc.step();
        const clsGridColumns& all = columns();
        m_larrColumnCharacteristics = QList<qint32>(all.Count(), 0);
        qint32 cellPosition = 1, k = 0;
        for (const auto& column : all) {
            const bool checkBox = column->GuiType() == HOTSPOT_GUI_TYPE::gtCheckBox;
            if (column->IsVisible() && !checkBox) {
                m_larrColumnCharacteristics[k] = qint32(GRIDCOLUMN_CHARACTER::gccGenericVisible);
                std::shared_ptr<word::Cell> cell;
                try {
                    // A cell that can't be fetched is logged and the loop goes on, because the
                    // remaining columns must still be classified for the data rows.
                    cell = row.Cells().Item(cellPosition);
                } catch (...) {
                    const rt::Error e = rt::currentAsError();
                    logError(proc.source(), QStringLiteral("Unable to retrieve table cell ") + QString::number(cellPosition) +
                                                QStringLiteral(".\r\nError ") + QString::number(e.number()) +
                                                QStringLiteral(": \r\n") + e.description());
                }
                proc.step();
                if (cell) writeCell(*cell, column->Caption());
                // The position moves on even when the cell was missing, which keeps later captions
                // in their own cells.
                ++cellPosition;
            } else {
                // The check box test wins over visibility, so a hidden check box is recorded as
                // gccCheckBox.
                m_larrColumnCharacteristics[k] =
                    qint32(checkBox ? GRIDCOLUMN_CHARACTER::gccCheckBox : GRIDCOLUMN_CHARACTER::gccInvisible);
            }
            ++k;
        }
    });
}

void clsGrid::FillTableRow(word::Row& row, const xml::Node& checkedRow, qint32 rowNumber) {
    auto proc = procedure(QStringLiteral("clsGrid.FillTableRow"));
    proc.inner([&] {
        proc.step();
        qint32 cellPosition = 1;
        // j is both the column's index and the index of its field among the row's child nodes, so
        // skipped columns must still be counted.
        for (qint32 j = 0; j < qint32(m_larrColumnCharacteristics.size()); ++j) {
            if (m_larrColumnCharacteristics[j] != qint32(GRIDCOLUMN_CHARACTER::gccGenericVisible)) continue;
            try {
                const auto cell = row.Cells().Item(cellPosition);
                const xml::Node field = checkedRow.childNodes().item(j);
                // Raising here sends a missing field to the handler below, which logs it with its
                // position and leaves the cell unwritten.
                if (!field) rt::raise(rt::err::ObjectNotSet);
                writeCell(*cell, field.text());
            } catch (...) {
                const rt::Error e = rt::currentAsError();
                logError(proc.source(), QStringLiteral("Error assigning childNode ") + QString::number(j) +
                                            QStringLiteral(" to cell ") + QString::number(cellPosition) +
                                            QStringLiteral(" in row ") + QString::number(rowNumber) +
                                            QStringLiteral("\r\nError ") + QString::number(e.number()) +
                                            QStringLiteral(":\r\n") + e.description());
            }
            ++cellPosition;
        }
    });
}

}  // namespace hotzone
