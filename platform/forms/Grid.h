#pragma once
// The flex grid: a table of texts whose first FixedRows rows and FixedCols columns are
// headings, a current cell (Row, Col) and a selected range to (RowSel, ColSel), a 32-bit
// RowData per row that travels with the row when the grid sorts, cell colours and fonts,
// and widths and heights in twips (a width of 0 hides the column). Rows and columns count
// from 0, headings included.
//
// Errors: 30009 for a row and 30010 for a column outside the grid, 30015 when the last
// data row would be removed, 380 for a setting the grid does not know.
#include <QAbstractTableModel>
#include <QTableView>
#include <vector>

namespace forms {

class GridModel;

class Grid : public QTableView {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    qint32 Rows() const;
    void setRows(qint32 rows);
    qint32 Cols() const;
    void setCols(qint32 cols);
    qint32 FixedRows() const { return m_fixedRows; }
    void setFixedRows(qint32 rows);
    qint32 FixedCols() const { return m_fixedCols; }
    void setFixedCols(qint32 cols);

    // Moving the current cell raises RowColChange at once and collapses the selection onto it.
    qint32 Row() const { return m_row; }
    void setRow(qint32 row);
    qint32 Col() const { return m_col; }
    void setCol(qint32 col);
    qint32 RowSel() const { return m_rowSel; }
    void setRowSel(qint32 row);
    qint32 ColSel() const { return m_colSel; }
    void setColSel(qint32 col);
    qint32 TopRow() const;
    void setTopRow(qint32 row);

    QString Text() const;  // of the current cell
    void setText(const QString& text);
    QString TextMatrix(qint32 row, qint32 col) const;
    void setTextMatrix(qint32 row, qint32 col, const QString& text);
    qint32 RowData(qint32 row) const;
    void setRowData(qint32 row, qint32 value);
    void RemoveItem(qint32 row);

    // Twips; -1 gives the column or row its default size back.
    double ColWidth(qint32 col) const;
    void setColWidth(qint32 col, double twips);
    double RowHeight(qint32 row) const;
    void setRowHeight(qint32 row, double twips);
    // 0 to 2 left, 3 to 5 centre, 6 to 8 right (top, middle, bottom in each).
    qint32 ColAlignment(qint32 col) const;
    void setColAlignment(qint32 col, qint32 alignment);

    // Of the current cell; with FillStyle 1 a change applies to the whole selected range.
    qint64 CellBackColor() const;
    void setCellBackColor(qint64 color);
    qint64 CellForeColor() const;
    void setCellForeColor(qint64 color);
    QString CellFontName() const;
    void setCellFontName(const QString& name);
    bool CellFontBold() const;
    void setCellFontBold(bool bold);
    // The current cell's place inside the grid and its size, twips.
    double CellLeft() const;
    double CellTop() const;
    double CellWidth() const;
    double CellHeight() const;

    qint64 BackColorFixed() const { return m_backColorFixed; }
    void setBackColorFixed(qint64 color);
    qint32 FillStyle() const { return m_fillStyle; }
    void setFillStyle(qint32 style);
    // 0 free, 1 whole rows, 2 whole columns.
    qint32 SelectionMode() const { return m_selectionMode; }
    void setSelectionMode(qint32 mode);
    bool Redraw() const { return m_redraw; }
    void setRedraw(bool on);
    bool WordWrap() const { return wordWrap(); }
    void setWordWrap(bool on) { QTableView::setWordWrap(on); }
    bool ScrollTrack() const { return m_scrollTrack; }
    void setScrollTrack(bool on);
    // 0 no rectangle around the current cell, 1 a light dotted one.
    qint32 FocusRect() const { return m_focusRect; }
    void setFocusRect(qint32 style);
    qint32 GridLineWidth() const { return m_gridLineWidth; }
    void setGridLineWidth(qint32 pixels) { m_gridLineWidth = pixels; }
    qint32 BorderStyle() const { return frameShape() == QFrame::NoFrame ? 0 : 1; }
    void setBorderStyle(qint32 style);
    // 0 none, 1 horizontal, 2 vertical, 3 both (shown as needed).
    qint32 ScrollBars() const { return m_scrollBars; }
    void setScrollBars(qint32 bars);
    void Refresh() { viewport()->update(); }

    // 5 sorts rows by text without regard to case, ascending; 6 descending. The rows are
    // Row to RowSel, or every data row when those are one row; the keys are the columns
    // Col to ColSel, left to right. Rows that compare equal keep their order.
    void setSort(qint32 setting);

    // The cell under the mouse when it was last over the grid (beyond the last row or
    // column: the last one).
    qint32 MouseRow() const { return m_mouseRow; }
    qint32 MouseCol() const { return m_mouseCol; }

    // A data cell brought into view never stands under the fixed rows or columns.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    void RowColChange();
    void SelChange();
    void Click();
    void DblClick();
    // keyCode is the virtual-key code; a handler that sets it to 0 keeps the key from the grid.
    // A handler that put the focus on another control (a cell's editor) and left the key has
    // the key's character typed into that control.
    void KeyDown(qint32& keyCode, qint32 shift);
    void KeyUp(qint32& keyCode, qint32 shift);
    // The character's code, for keys that type one.
    void KeyPress(qint32& keyAscii);
    // button 1 left, 2 right, 4 middle; x and y in twips inside the grid.
    void MouseDown(qint32 button, qint32 shift, double x, double y);
    void GotFocus();
    void LostFocus();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class GridModel;
    struct Range {
        qint32 top, bottom, left, right;
    };
    Range selection() const;
    bool isFixed(qint32 row, qint32 col) const { return row < m_fixedRows || col < m_fixedCols; }
    bool isSelected(qint32 row, qint32 col) const;
    void checkRow(qint32 row) const;
    void checkCol(qint32 col) const;
    void checkCurrentCell() const;
    void moveTo(qint32 row, qint32 col);
    void noteMouse(const QPoint& pos);
    bool typedIntoNewFocus(const QKeyEvent* event);
    // The cell at a place of the viewport, the fixed rows included; -1 outside the cells.
    std::pair<qint32, qint32> cellAt(const QPoint& pos) const;
    // The fixed rows stay on top and the fixed columns at the left while the others scroll.
    void placeFixedRows();
    int fixedRowsHeight() const;
    int fixedColsWidth() const;
    QTableView* newOverlay();
    template <class Change>
    void changeCells(Change change);
    void applySizes();

    GridModel* m_model;
    QTableView *m_fixed, *m_fixedLeft, *m_fixedCorner;
    qint32 m_fixedRows = 1, m_fixedCols = 1;
    qint32 m_row = 1, m_col = 1, m_rowSel = 1, m_colSel = 1;
    qint32 m_mouseRow = 0, m_mouseCol = 0;
    qint32 m_fillStyle = 0, m_selectionMode = 0, m_focusRect = 1, m_gridLineWidth = 1, m_scrollBars = 3;
    qint64 m_backColorFixed = 0x8000000F;
    bool m_redraw = true, m_scrollTrack = false;
};

// Painting off for a scope. However the scope is left, painting comes back as it was, or
// on where the work must leave the grid painted whatever it found.
class RedrawOff {
public:
    enum class Then { Restore, On };
    explicit RedrawOff(Grid& grid, Then then = Then::Restore)
        : m_grid(grid), m_redrawAfter(then == Then::On || grid.Redraw()) {
        grid.setRedraw(false);
    }
    ~RedrawOff() { m_grid.setRedraw(m_redrawAfter); }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    Grid& m_grid;
    bool m_redrawAfter;
};

}  // namespace forms
