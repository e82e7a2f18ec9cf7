// The grid's set-up: titles, the column widths from the form's character metrics, the
// alignment, the line height and the scroll-bar reserve.
#include "clsFlexGrid.h"

#include "platform/forms/Form.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Rounding.h"
#include "platform/win/Machine.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <cmath>
#include <limits>

using trace::Procedure;

namespace grid {

namespace {
// Rounds half to even, so 16.5 gives 16 and 17.5 gives 18. The result has to fit in 32 bits.
qint32 rounded(double value) { return qint32(rt::roundHalfEven(value)); }
}  // namespace

// The connected lambdas capture this object. The control belongs to the form and may outlive it,
// so the connections are cut before the captured pointer goes stale.
clsFlexGrid::~clsFlexGrid() {
    for (const auto& connection : m_gridEvents) QObject::disconnect(connection);
}

// The pointer is a QPointer, which turns null when the widget is destroyed. The error therefore
// covers a grid that has gone as well as a call before Init.
forms::Grid& clsFlexGrid::control() const {
    if (!m_objGrid) rt::raise(rt::err::ObjectNotSet);
    return *m_objGrid;
}

// Grid columns count from 0 and the collection from 1, so grid column 0 is item 1.
clsFlexGridCol& clsFlexGrid::column(qint32 lCol) const {
    if (!m_colColumns) rt::raise(rt::err::ObjectNotSet);
    return m_colColumns->item(lCol + 1);
}

double clsFlexGrid::pixelsToTwips(double pixels) const { return pixels * forms::twipsPerPixel(); }

void clsFlexGrid::Init(forms::Grid& objGrid, std::shared_ptr<clsFlexGridCols> columns, bool bShowColumnNumbers) {
    Procedure proc(QStringLiteral("clsFlexGrid.Init"));
    proc.inner([&] {
        proc.step();
        // Init can run again on the same object. Without this, each heading click would reach
        // onHeadingClick once for every earlier Init on that grid.
        for (const auto& connection : m_gridEvents) QObject::disconnect(connection);
        m_gridEvents.clear();
        m_objGrid = &objGrid;
        m_gridEvents.push_back(QObject::connect(&objGrid, &forms::Grid::Click, [this] { onHeadingClick(); }));
        m_gridEvents.push_back(QObject::connect(&objGrid, &forms::Grid::DblClick, [this] { onHeadingClick(); }));
        m_bShowColumnNumbers = bShowColumnNumbers;
        m_lDateColChars = 6;
        m_lSortColumn = -1;
        m_lSortOrder = -1;
        if (columns) m_colColumns = std::move(columns);
        // Tested after the move, so a null argument passes when a column set is already held.
        if (!m_colColumns) rt::raise(rt::err::ObjectNotSet);
        objGrid.setWordWrap(true);
        objGrid.setScrollTrack(true);
        proc.step();
        const forms::Form& form = GridForm();
        m_lMinColWidth = rounded(form.TextWidth(QStringLiteral("WWWW")));
        m_dblDateColMinWidth = form.TextWidth(QString(m_lDateColChars, QLatin1Char('W')));
        // A widget always has its client area; the frame is what lies outside it.
        const double gridWidth = pixelsToTwips(objGrid.width());
        // The frame on both sides: at 15 twips a pixel, a 400 pixel widget with 396 pixels of
        // contents gives 60. A 17 pixel scroll bar then makes the reserve 255 + 60 = 315.
        m_dblBorderWidth = gridWidth - pixelsToTwips(objGrid.contentsRect().width());
        m_dblScrollReserve = pixelsToTwips(win::GetSystemMetrics(win::SM_CXVSCROLL)) + m_dblBorderWidth;
        const qint32 count = m_colColumns->Count();
        // Makes room for the index used in the loop below. New flags start false and those already
        // present keep their value.
        if (qint32(m_abDateCols.size()) < count + 1) m_abDateCols.resize(size_t(count + 1), false);
        qint32 i = 0;
        for (const FlexGridColPtr& col : *m_colColumns) {
            DefaultWidthOfColumn(*col, form);
            if (col->IsDateColumn) m_abDateCols[size_t(i)] = true;
            ++i;
        }
        proc.step();
        // The order matters: this call sets the column count, which the width and alignment steps
        // rely on.
        InitializeColumnHeaders();
        CalculateColumnWidths();
        AlignText();
        RemoveDataRows();
        proc.step();
        // A row is added just to measure the height of a fresh one, then taken away again. That
        // height is the unit SetRowHeight multiplies by the number of lines.
        objGrid.setRows(objGrid.Rows() + 1);
        m_lLineHeight = rounded(objGrid.RowHeight(objGrid.Rows() - 1));
        objGrid.setRows(objGrid.Rows() - 1);
        if (m_bShowColumnNumbers) NumberColumns();
        // Comes last because wrapping needs the final column widths, the line height and any
        // column numbers already in the titles.
        WrapHeaderRow();
    });
}

// A result of 0 makes CalculateColumnWidths give the column no width and leave it out of the shown
// count.
float clsFlexGrid::DefaultWidthOfColumn(clsFlexGridCol& col, const forms::Form& form) const {
    col.DefaultWidth = col.MaxChars < 0 ? 0.0f : float(form.TextWidth(QString(col.MaxDisplayChars, QLatin1Char('W'))));
    return col.DefaultWidth;
}

float clsFlexGrid::SumOfMaxWidths() const {
    float sum = 0;
    for (const FlexGridColPtr& col : *m_colColumns) sum += col->DefaultWidth;
    return sum;
}

void clsFlexGrid::InitializeColumnHeaders() {
    Procedure proc(QStringLiteral("clsFlexGrid.InitializeColumnHeaders"));
    proc.inner([&] {
        proc.step();
        forms::Grid& grid = control();
        grid.setCols(m_colColumns->Count());
        // The text store is emptied and sized for the header row before the loop writes the
        // titles.
        m_asCellText.assign(size_t(grid.Cols() + 1), QString());
        qint32 c = 0;
        for (const FlexGridColPtr& col : *m_colColumns) SetGridCellValue(0, c++, col->Header);
        RemoveDataRows();
    });
}

void clsFlexGrid::WrapHeaderRow() {
    Procedure proc(QStringLiteral("clsFlexGrid.WrapHeaderRow"));
    proc.inner([&] {
        // Reads each full title back and writes it again, since the first write came before the
        // widths were known. Column 0 is left alone.
        for (qint32 c = 1; c < control().Cols(); ++c) SetGridCellValue(0, c, GridCellValue(0, c, false));
    });
}

void clsFlexGrid::AlignText() {
    Procedure proc(QStringLiteral("clsFlexGrid.AlignText"));
    proc.inner([&] {
        forms::Grid& grid = control();
        for (qint16 c = qint16(grid.FixedCols()); c < grid.Cols(); ++c) grid.setColAlignment(c, 0);
    });
}

// Works in four passes: scale the natural widths to the grid, take back what the minimums added,
// take the rest from the non-fixed columns, and give the scroll-bar reserve to the last visible
// column. The comments below follow one case: available 3000, natural widths 600, 3000 and 2400, a
// minimum of 800 and one fixed column.
void clsFlexGrid::CalculateColumnWidths() {
    Procedure proc(QStringLiteral("clsFlexGrid.CalculateColumnWidths"));
    proc.inner([&] {
        proc.step();
        const float sum = SumOfMaxWidths();
        // Leaves the widths as they are and avoids dividing by zero below.
        if (sum == 0) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("SumOfMaxWidths = 0"), 2, true, true);
            return;
        }
        forms::Grid& grid = control();
        const float available = float(pixelsToTwips(grid.width()) - m_dblScrollReserve);
        // 3000 / 6000 gives 0.5, so the scaled widths are 300, 1500 and 1200. A grid narrower than
        // the reserve makes the ratio negative, which is why widths below zero are handled.
        const float ratio = available / sum;
        const qint32 dateMinimum = rounded(m_dblDateColMinWidth);
        const auto setWidth = [&](clsFlexGridCol& col, qint32 i, double width) {
            col.Width = float(width);
            grid.setColWidth(i, width);
        };

        proc.step();
        double deficit = 0;
        qint32 shown = 0;
        qint32 i = 0;
        for (const FlexGridColPtr& col : *m_colColumns) {
            double width = 0;
            if (col->DefaultWidth > 0) {
                ++shown;
                width = rounded(col->DefaultWidth * ratio);
                const double minimum = ColumnIsDate(i) ? dateMinimum : m_lMinColWidth;
                if (width < minimum) {
                    // The part below zero is booked first and the rest up to the minimum after it:
                    // -50 against 800 adds 50 + 800 = 850.
                    if (width < 0) {
                        deficit += std::abs(width);
                        width = 0;
                    }
                    if (i == 0) {
                        // Below the minimum, column 0 is set to half of it: 300 becomes 400 and
                        // the deficit 100. The deficit can also fall: a scaled 500 would become
                        // 400 and lower it by 100.
                        deficit = rounded(minimum / 2 - width + deficit);
                        width = rounded(minimum / 2);
                    } else {
                        deficit += minimum - width;
                        width = minimum;
                    }
                }
            }
            setWidth(*col, i++, width);
        }

        proc.step();
        double excess = 0;
        i = 0;
        for (const FlexGridColPtr& col : *m_colColumns) {
            const double minimum = ColumnIsDate(i) ? dateMinimum : (i == 0 ? rounded(m_lMinColWidth / 2.0) : m_lMinColWidth);
            if (col->Width > minimum) {
                // Each column above its minimum gives an equal share of the deficit: 100 / 3 turns
                // 1500 into 1467 and 1200 into 1167. A column with a width was counted in the
                // first pass, so the divisor is not zero.
                double width = rounded(col->Width - deficit / shown);
                if (width < minimum) {
                    if (width < 0) {
                        excess += std::abs(width);
                        width = 0;
                    }
                    excess += minimum - width;
                    width = minimum;
                }
                setWidth(*col, i, width);
            } else if (col->Width > 0) {
                // A column already at its minimum cannot give its share, so the share moves to the
                // excess; column 0 adds 33 here.
                excess += rounded(deficit / shown);
            }
            ++i;
        }

        proc.step();
        // With only the fixed columns shown there is nothing to take the excess from.
        if (excess > 0 && shown > grid.FixedCols()) {
            // 33 over two columns is 16.5, rounded to 16, leaving 1451 and 1151. The total of 3002
            // misses 3000 by rounding alone.
            const qint32 share = rounded(excess / (shown - grid.FixedCols()));
            for (i = grid.FixedCols(); i < grid.Cols(); ++i) {
                if (grid.ColWidth(i) <= 0) continue;
                clsFlexGridCol& col = column(i);
                col.Width = col.Width - float(share);
                // A width pushed below zero becomes 1, so the control is not handed a negative
                // one.
                if (col.Width < 0) col.Width = 1;
                grid.setColWidth(i, rounded(col.Width));
            }
        }

        proc.step();
        // Searches from the right for the last column with a width. The reserve goes to the
        // control alone; the column object's Width stays without it.
        for (i = grid.Cols() - 1; i >= 0; --i) {
            if (grid.ColWidth(i) <= 0) continue;
            grid.setColWidth(i, rounded(grid.ColWidth(i) + m_dblScrollReserve));
            break;
        }
    });
}

// Rows grow but do not shrink here: with a line height of 240, three lines ask for 720, and a row
// already taller is left as it is. The largest line count is kept for MaximumRowHeight.
void clsFlexGrid::SetRowHeight(qint32 lRow, qint32 lLines) {
    Procedure proc(QStringLiteral("clsFlexGrid.SetRowHeight"));
    proc.inner([&] {
        proc.step();
        if (lLines > m_lMaxRowLines) m_lMaxRowLines = lLines;
        // Multiplied in 64 bits so that an overflow can be detected before the value is used.
        const qint64 height = qint64(m_lLineHeight) * lLines;
        if (height > std::numeric_limits<qint32>::max() || height < std::numeric_limits<qint32>::min())
            rt::raise(rt::err::Overflow);
        forms::Grid& grid = control();
        if (grid.RowHeight(lRow) < double(height)) grid.setRowHeight(lRow, double(height));
    });
}

// Gives 0 until SetRowHeight has recorded a positive line count.
qint32 clsFlexGrid::MaximumRowHeight() const {
    Procedure proc(QStringLiteral("clsFlexGrid.MaximumRowHeight"));
    return proc.inner([&] {
        const qint64 height = qint64(m_lMaxRowLines) * m_lLineHeight;
        if (height > std::numeric_limits<qint32>::max()) rt::raise(rt::err::Overflow);
        return qint32(height);
    });
}

}  // namespace grid
