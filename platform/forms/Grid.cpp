/*
 * Shows a table with fixed rows and columns, a current cell, a selection and per-cell looks on top
 * of QTableView. One GridModel holds the contents for four views: the grid itself and three
 * overlays covering its top, left and corner. Setters change the model or the grid's fields, then
 * repaint through changed() or lay out again through applySizes(), which ends by placing the
 * overlays. Mouse presses and navigation keys lead to moveTo(), which sets the current cell and
 * signals the change. Qt's own selection is off: m_row, m_col, m_rowSel and m_colSel replace it,
 * and the model asks the grid about them while painting.
 */
#include "Grid.h"

#include "Colors.h"
#include "KeyDownEvent.h"
#include "Twips.h"
#include "platform/win/Input.h"
#include "platform/runtime/Error.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace forms {
namespace {

constexpr qint32 invalidRow = 30009;
constexpr qint32 invalidCol = 30010;
constexpr qint32 lastDataRow = 30015;
// Both defaults are in twips and stand in for a stored width or height below zero.
constexpr double defaultColWidth = 960;
constexpr double defaultRowHeight = 240;
// Kept apart from 0, which is a colour a cell can be given.
constexpr qint64 noColor = -1;
// A selection mark stored as character 252 shows as a check mark in that font.
constexpr char16_t wingdingsCheck = 252;

// What one cell holds of its own. An unset colour, an empty font name and a false bold leave the
// look to the view that paints it.
struct Cell {
    QString text;
    qint64 back = noColor, fore = noColor;
    QString fontName;
    bool bold = false;
};

// Row data and height live beside the cells, so sorting or removing rows carries them along. A
// negative height means the default one, while 0 hides the row.
struct GridRow {
    std::vector<Cell> cells;
    qint32 data = 0;
    double height = -1;
};

// Settings 0 to 8 run in threes: left, centre, right, and within each three top, middle, bottom.
// So 7 is right (6 to 8) and middle (7 % 3 is 1). Any other setting, such as the initial 9, gives
// left and middle.
Qt::Alignment alignmentOf(qint32 setting) {
    Qt::Alignment horizontal = setting >= 6 && setting <= 8 ? Qt::AlignRight : setting >= 3 && setting <= 5 ? Qt::AlignHCenter : Qt::AlignLeft;
    Qt::Alignment vertical = setting >= 0 && setting <= 8 ? (setting % 3 == 0 ? Qt::AlignTop : setting % 3 == 2 ? Qt::AlignBottom : Qt::AlignVCenter)
                                                          : Qt::AlignVCenter;
    return horizontal | vertical;
}

}  // namespace

// The cells shared by the grid and its overlays. Each row has exactly cols cells, and colWidth and
// colAlignment have cols entries; at() and data() index without a check and rely on that, so sizes
// must change through resize().
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(Grid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols; }

    // Selection and fixed cells are worked out here at each paint from the grid's current fields,
    // so a change to those fields needs changed() to become visible.
    QVariant data(const QModelIndex& index, int role) const override {
        const Cell& cell = at(index.row(), index.column());
        const bool fixed = m_grid->isFixed(index.row(), index.column());
        // Fixed cells are not highlighted, even when the selection range covers them.
        const bool selected = !fixed && m_grid->isSelected(index.row(), index.column());
        switch (role) {
        case Qt::DisplayRole: {
            // The stored text keeps character 252, so a caller reads back what it wrote; only the
            // shown copy gets the check mark.
            if (cell.fontName.compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) != 0) return cell.text;
            QString shown = cell.text;
            shown.replace(QChar(wingdingsCheck), QChar(0x2713));
            return shown;
        }
        case Qt::BackgroundRole:
            // The fixed colour comes first, so a back colour set on a fixed cell is stored but not
            // shown.
            if (fixed) return fromOleColor(m_grid->m_backColorFixed);
            if (selected) return m_grid->palette().color(QPalette::Highlight);
            return cell.back == noColor ? QVariant() : QVariant(fromOleColor(cell.back));
        case Qt::ForegroundRole:
            if (selected) return m_grid->palette().color(QPalette::HighlightedText);
            return cell.fore == noColor ? QVariant() : QVariant(fromOleColor(cell.fore));
        case Qt::FontRole: {
            if (cell.fontName.isEmpty() && !cell.bold) return {};
            QFont font = m_grid->font();
            if (!cell.fontName.isEmpty()) font.setFamily(cell.fontName);
            font.setBold(cell.bold);
            return font;
        }
        case Qt::TextAlignmentRole:
            return int(alignmentOf(colAlignment[size_t(index.column())]));
        default: return {};
        }
    }

    Cell& at(qint32 row, qint32 col) { return rows[size_t(row)].cells[size_t(col)]; }
    const Cell& at(qint32 row, qint32 col) const { return rows[size_t(row)].cells[size_t(col)]; }

    // Cells inside both the old and the new size keep their contents; those outside are dropped.
    // New rows arrive with no cells, which is why the loop goes over all rows. The reset makes the
    // views rebuild their sections, so callers follow up with applySizes().
    void resize(qint32 rowCount, qint32 colCount) {
        beginResetModel();
        cols = colCount;
        rows.resize(size_t(rowCount));
        for (GridRow& row : rows) row.cells.resize(size_t(colCount));
        colWidth.resize(size_t(colCount), -1);
        colAlignment.resize(size_t(colCount), 9);
        endResetModel();
    }

    void removeRow(qint32 row) {
        beginRemoveRows({}, row, row);
        rows.erase(rows.begin() + row);
        endRemoveRows();
    }

    // Announces the whole table as changed, for changes that can touch many cells, such as a moved
    // selection. A single new text is announced by setTextMatrix() for its cell alone.
    void changed() { emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1)); }

    std::vector<GridRow> rows;
    std::vector<double> colWidth;
    std::vector<qint32> colAlignment;
    qint32 cols = 0;

private:
    Grid* m_grid;
};

// newOverlay() hands m_model to each overlay, so m_model has to be declared before the three
// overlay members in the class: members are initialised in declaration order.
Grid::Grid(QWidget* parent)
    : QTableView(parent), m_model(new GridModel(this)), m_fixed(newOverlay()), m_fixedLeft(newOverlay()), m_fixedCorner(newOverlay()) {
    setModel(m_model);
    // The top overlay follows sideways scrolling and the left one follows up and down; the corner
    // is connected to neither, as it does not scroll.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_fixed->horizontalScrollBar(), &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_fixedLeft->verticalScrollBar(), &QScrollBar::setValue);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Without this the header would widen narrow columns to its style's minimum; applySizes() may
    // ask for a single pixel.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    // Named with its class because Grid has a setSelectionMode() of its own, which takes a number
    // and decides how far the highlight reaches.
    QTableView::setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Moves must arrive with no button held too, since they keep m_mouseRow and m_mouseCol up to
    // date.
    setMouseTracking(true);
    setScrollTrack(false);
    m_model->resize(2, 2);
    applySizes();
}

Grid::~Grid() = default;

// A view of the grid's own model over its viewport, for the cells that do not scroll: it
// takes no focus and hands its mouse to the grid.
QTableView* Grid::newOverlay() {
    auto* view = new QTableView(this);
    view->setModel(m_model);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->horizontalHeader()->setMinimumSectionSize(1);
    view->verticalHeader()->setMinimumSectionSize(1);
    view->setFrameShape(QFrame::NoFrame);
    view->setFocusPolicy(Qt::NoFocus);
    view->QTableView::setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setMouseTracking(true);
    // Brings the overlay's mouse events to eventFilter(), which passes them to the grid's
    // handlers.
    view->viewport()->installEventFilter(this);
    return view;
}

qint32 Grid::Rows() const { return qint32(m_model->rows.size()); }
qint32 Grid::Cols() const { return m_model->cols; }

// Shrinking pulls the fixed count, the current row and the selection end back inside the grid,
// without signals. From 10 rows with row 8 current, setRows(5) makes row 4 current. With no rows
// left m_row is 0, which is no valid row, so cell access raises through checkRow().
void Grid::setRows(qint32 rows) {
    if (rows < 0) rt::raise(rt::err::InvalidPropertyValue);
    m_model->resize(rows, Cols());
    m_fixedRows = std::min(m_fixedRows, rows);
    m_row = std::clamp(m_row, 0, std::max(0, rows - 1));
    m_rowSel = std::clamp(m_rowSel, 0, std::max(0, rows - 1));
    applySizes();
}

void Grid::setCols(qint32 cols) {
    if (cols < 0) rt::raise(rt::err::InvalidPropertyValue);
    m_model->resize(Rows(), cols);
    m_fixedCols = std::min(m_fixedCols, cols);
    m_col = std::clamp(m_col, 0, std::max(0, cols - 1));
    m_colSel = std::clamp(m_colSel, 0, std::max(0, cols - 1));
    applySizes();
}

// A count equal to Rows() is accepted and leaves no scrolling row. The repaint recolours the cells
// that became fixed or stopped being so, and applySizes() decides which rows the overlays show.
void Grid::setFixedRows(qint32 rows) {
    if (rows < 0 || rows > Rows()) rt::raise(rt::err::InvalidPropertyValue);
    m_fixedRows = rows;
    m_model->changed();
    applySizes();
}

void Grid::setFixedCols(qint32 cols) {
    if (cols < 0 || cols > Cols()) rt::raise(rt::err::InvalidPropertyValue);
    m_fixedCols = cols;
    m_model->changed();
    applySizes();
}

void Grid::checkRow(qint32 row) const {
    if (row < 0 || row >= Rows()) rt::raise(invalidRow, QStringLiteral("Invalid Row value"));
}

void Grid::checkCol(qint32 col) const {
    if (col < 0 || col >= Cols()) rt::raise(invalidCol, QStringLiteral("Invalid Col value"));
}

// Collapses the selection to the given cell; callers check the range. Both comparisons come before
// the assignments, and the signals after them, so a handler reads the new position. With cell (2,
// 1) current and the selection reaching to row 5, moveTo(2, 1) emits SelChange alone.
void Grid::moveTo(qint32 row, qint32 col) {
    const bool moved = row != m_row || col != m_col;
    const bool reselected = row != m_rowSel || col != m_colSel;
    m_row = m_rowSel = row;
    m_col = m_colSel = col;
    if (reselected || moved) m_model->changed();
    if (moved) emit RowColChange();
    if (reselected) emit SelChange();
}

void Grid::setRow(qint32 row) {
    checkRow(row);
    moveTo(row, m_col);
}

void Grid::setCol(qint32 col) {
    checkCol(col);
    moveTo(m_row, col);
}

// Moves the far end of the selection and leaves the current cell where it is. The end may lie
// above the current row; users of the range sort the two.
void Grid::setRowSel(qint32 row) {
    checkRow(row);
    if (row == m_rowSel) return;
    m_rowSel = row;
    m_model->changed();
    emit SelChange();
}

void Grid::setColSel(qint32 col) {
    checkCol(col);
    if (col == m_colSel) return;
    m_colSel = col;
    m_model->changed();
    emit SelChange();
}

// The first scrolling row in view is the one just below the fixed rows' pixels. rowAt() gives -1
// when no row lies there, and the answer then falls back to m_fixedRows.
qint32 Grid::TopRow() const {
    const int top = rowAt(fixedRowsHeight());
    return std::max(m_fixedRows, top < 0 ? 0 : top);
}

// PositionAtTop alone would put the row under the fixed rows; scrollTo() then steps back until it
// shows below them.
void Grid::setTopRow(qint32 row) {
    checkRow(row);
    scrollTo(m_model->index(row, std::max(0, columnAt(0))), QAbstractItemView::PositionAtTop);
}

QString Grid::Text() const { return TextMatrix(m_row, m_col); }
void Grid::setText(const QString& text) { setTextMatrix(m_row, m_col, text); }

QString Grid::TextMatrix(qint32 row, qint32 col) const {
    checkRow(row);
    checkCol(col);
    return m_model->at(row, col).text;
}

void Grid::setTextMatrix(qint32 row, qint32 col, const QString& text) {
    checkRow(row);
    checkCol(col);
    m_model->at(row, col).text = text;
    const QModelIndex index = m_model->index(row, col);
    emit m_model->dataChanged(index, index);
}

qint32 Grid::RowData(qint32 row) const {
    checkRow(row);
    return m_model->rows[size_t(row)].data;
}

void Grid::setRowData(qint32 row, qint32 value) {
    checkRow(row);
    m_model->rows[size_t(row)].data = value;
}

// Fixed rows cannot be removed, and at least one other row must stay. The current row keeps its
// number unless that runs past the end: with 5 rows and row 4 current, removing row 2 leaves row 3
// current; with row 3 current it stays 3 and now means the former row 4. No signal tells of this.
void Grid::RemoveItem(qint32 row) {
    if (row < m_fixedRows || row >= Rows()) rt::raise(invalidRow, QStringLiteral("Invalid Row value"));
    if (Rows() - m_fixedRows == 1) rt::raise(lastDataRow, QStringLiteral("Cannot remove last non-fixed row"));
    m_model->removeRow(row);
    m_row = std::min(m_row, Rows() - 1);
    m_rowSel = std::min(m_rowSel, Rows() - 1);
    applySizes();
}

double Grid::ColWidth(qint32 col) const {
    checkCol(col);
    const double width = m_model->colWidth[size_t(col)];
    return width < 0 ? defaultColWidth : width;
}

// Any negative width goes back to the default, and 0 hides the column in applySizes().
void Grid::setColWidth(qint32 col, double twips) {
    checkCol(col);
    m_model->colWidth[size_t(col)] = twips < 0 ? -1 : twips;
    applySizes();
}

double Grid::RowHeight(qint32 row) const {
    checkRow(row);
    const double height = m_model->rows[size_t(row)].height;
    return height < 0 ? defaultRowHeight : height;
}

void Grid::setRowHeight(qint32 row, double twips) {
    checkRow(row);
    m_model->rows[size_t(row)].height = twips < 0 ? -1 : twips;
    applySizes();
}

qint32 Grid::ColAlignment(qint32 col) const {
    checkCol(col);
    return m_model->colAlignment[size_t(col)];
}

void Grid::setColAlignment(qint32 col, qint32 alignment) {
    checkCol(col);
    if (alignment < 0 || alignment > 9) rt::raise(rt::err::InvalidPropertyValue);
    m_model->colAlignment[size_t(col)] = alignment;
    m_model->changed();
}

// Carries the stored twips into all four views. It must run after any change to the counts, sizes,
// fixed ranges or row order, because the views keep sizes by position and know nothing of the
// model's.
void Grid::applySizes() {
    for (qint32 c = 0; c < Cols(); ++c) {
        const double width = ColWidth(c);
        // The cast picks QTableView's pixel setters. Grid's own setRowHeight() takes twips and
        // calls this method, so using it here would recurse.
        for (QTableView* view : {static_cast<QTableView*>(this), m_fixed, m_fixedLeft, m_fixedCorner}) {
            // The left and corner views hide the scrolling columns. The grid itself keeps the
            // fixed ones, so its cells start beside the overlays when it is not scrolled.
            const bool fixedOnly = view == m_fixedLeft || view == m_fixedCorner;
            view->setColumnHidden(c, width == 0 || (fixedOnly && c >= m_fixedCols));
            // A small width that rounds to 0 pixels still gets one, as 0 is kept for hidden
            // columns.
            if (width > 0) view->setColumnWidth(c, std::max(1, toPixels(width)));
        }
    }
    for (qint32 r = 0; r < Rows(); ++r) {
        const double height = RowHeight(r);
        for (QTableView* view : {static_cast<QTableView*>(this), m_fixed, m_fixedLeft, m_fixedCorner}) {
            const bool fixedOnly = view == m_fixed || view == m_fixedCorner;
            view->setRowHidden(r, height == 0 || (fixedOnly && r >= m_fixedRows));
            if (height > 0) view->setRowHeight(r, std::max(1, toPixels(height)));
        }
    }
    // Comes last, since it measures the row heights and column widths just set.
    placeFixedRows();
}

// In pixels: rowHeight() is Qt's, while RowHeight() with a capital is the stored height in twips.
int Grid::fixedRowsHeight() const {
    int height = 0;
    for (qint32 r = 0; r < std::min(m_fixedRows, Rows()); ++r)
        if (!isRowHidden(r)) height += rowHeight(r);
    return height;
}

int Grid::fixedColsWidth() const {
    int width = 0;
    for (qint32 c = 0; c < std::min(m_fixedCols, Cols()); ++c)
        if (!isColumnHidden(c)) width += columnWidth(c);
    return width;
}

// The fixed rows stay on top and the fixed columns at the left, the cells where they meet
// over both.
void Grid::placeFixedRows() {
    const int height = std::min(fixedRowsHeight(), viewport()->height());
    const int width = std::min(fixedColsWidth(), viewport()->width());
    // The overlays are children of the grid, not of its viewport, so they are offset by the
    // viewport's place inside the frame.
    const QPoint origin = viewport()->pos();
    m_fixed->setVisible(height > 0);
    m_fixed->setGeometry(origin.x(), origin.y(), viewport()->width(), height);
    // The range is copied before the value, because a scroll bar clamps its value to its range and
    // the overlay's own range may differ from the grid's.
    m_fixed->horizontalScrollBar()->setRange(horizontalScrollBar()->minimum(), horizontalScrollBar()->maximum());
    m_fixed->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    m_fixedLeft->setVisible(width > 0);
    m_fixedLeft->setGeometry(origin.x(), origin.y(), width, viewport()->height());
    m_fixedLeft->verticalScrollBar()->setRange(verticalScrollBar()->minimum(), verticalScrollBar()->maximum());
    m_fixedLeft->verticalScrollBar()->setValue(verticalScrollBar()->value());
    m_fixedCorner->setVisible(width > 0 && height > 0);
    m_fixedCorner->setGeometry(origin.x(), origin.y(), width, height);
    m_fixedCorner->raise();
}

void Grid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placeFixedRows();
}

void Grid::setBorderStyle(qint32 style) {
    setFrameShape(style ? QFrame::StyledPanel : QFrame::NoFrame);
    // A changed frame moves the viewport, and the overlays have to follow it.
    placeFixedRows();
}

// Bit 1 allows the horizontal bar and bit 2 the vertical one: 0 is neither, 3 both.
void Grid::setScrollBars(qint32 bars) {
    if (bars < 0 || bars > 3) rt::raise(rt::err::InvalidPropertyValue);
    m_scrollBars = bars;
    setHorizontalScrollBarPolicy(bars & 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(bars & 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Qt counts a cell under an overlay as visible. After its own scroll the bars are stepped back
// until the cell clears the fixed rows and columns, or the bar reaches its minimum.
void Grid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableView::scrollTo(index, hint);
    if (!index.isValid() || index.row() < m_fixedRows) return;
    QScrollBar* bar = verticalScrollBar();
    while (bar->value() > bar->minimum() && rowViewportPosition(index.row()) < fixedRowsHeight()) bar->setValue(bar->value() - 1);
    if (index.column() < m_fixedCols) return;
    QScrollBar* across = horizontalScrollBar();
    while (across->value() > across->minimum() && columnViewportPosition(index.column()) < fixedColsWidth())
        across->setValue(across->value() - 1);
}

// Takes a point in viewport coordinates. Over an overlay the overlay is asked, because the grid's
// own rows and columns have scrolled beneath it: with one fixed row and the grid scrolled down, a
// point near the top is row 0, not the scrolled row under it. Either number is -1 past the last
// row or column.
std::pair<qint32, qint32> Grid::cellAt(const QPoint& pos) const {
    const bool onFixedRows = m_fixed->isVisible() && pos.y() < m_fixed->height();
    const bool onFixedCols = m_fixedLeft->isVisible() && pos.x() < m_fixedLeft->width();
    return {onFixedRows ? m_fixed->rowAt(pos.y()) : rowAt(pos.y()), onFixedCols ? m_fixedLeft->columnAt(pos.x()) : columnAt(pos.x())};
}

// The fixed cells' own views pass their mouse to the grid; all viewports share one origin.
bool Grid::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_fixed->viewport() && watched != m_fixedLeft->viewport() && watched != m_fixedCorner->viewport())
        return QTableView::eventFilter(watched, event);
    const auto mouse = [event] { return static_cast<QMouseEvent*>(event); };
    // Returning true keeps the overlay from handling the mouse event as well; other events, such
    // as painting, go on to it.
    switch (event->type()) {
    case QEvent::MouseButtonPress: mousePressEvent(mouse()); return true;
    case QEvent::MouseButtonRelease: mouseReleaseEvent(mouse()); return true;
    case QEvent::MouseButtonDblClick: mouseDoubleClickEvent(mouse()); return true;
    case QEvent::MouseMove: mouseMoveEvent(mouse()); return true;
    default: return false;
    }
}

// The highlighted range, both ends included and sorted: row 5 with selection end 2 gives 2 to 5.
// Mode 1 widens it to whole rows and mode 2 to whole columns, leaving out the fixed cells.
// changeCells() and setSort() use the unwidened ends instead.
Grid::Range Grid::selection() const {
    Range range{std::min(m_row, m_rowSel), std::max(m_row, m_rowSel), std::min(m_col, m_colSel), std::max(m_col, m_colSel)};
    if (m_selectionMode == 1) {
        range.left = m_fixedCols;
        range.right = Cols() - 1;
    } else if (m_selectionMode == 2) {
        range.top = m_fixedRows;
        range.bottom = Rows() - 1;
    }
    return range;
}

bool Grid::isSelected(qint32 row, qint32 col) const {
    const Range range = selection();
    if (range.top == range.bottom && range.left == range.right) return false;  // the current cell alone shows no highlight
    return row >= range.top && row <= range.bottom && col >= range.left && col <= range.right;
}

// Applies a change to the current cell, or with fill style 1 to each cell between it and the
// selection end. Checking the current cell is enough: setRows(), setCols() and RemoveItem() keep
// the selection end inside whenever the grid has cells.
template <class Change>
void Grid::changeCells(Change change) {
    checkCurrentCell();
    if (m_fillStyle == 1) {
        const Range range{std::min(m_row, m_rowSel), std::max(m_row, m_rowSel), std::min(m_col, m_colSel), std::max(m_col, m_colSel)};
        for (qint32 r = range.top; r <= range.bottom; ++r)
            for (qint32 c = range.left; c <= range.right; ++c) change(m_model->at(r, c));
    } else {
        change(m_model->at(m_row, m_col));
    }
    m_model->changed();
}

void Grid::checkCurrentCell() const {
    checkRow(m_row);
    checkCol(m_col);
}

// An unset colour reads as 0, just like a colour set to 0, though data() paints a stored 0 and
// leaves an unset cell to the view.
qint64 Grid::CellBackColor() const {
    checkCurrentCell();
    const qint64 color = m_model->at(m_row, m_col).back;
    return color == noColor ? 0 : color;
}

void Grid::setCellBackColor(qint64 color) {
    changeCells([&](Cell& cell) { cell.back = color; });
}

qint64 Grid::CellForeColor() const {
    checkCurrentCell();
    const qint64 color = m_model->at(m_row, m_col).fore;
    return color == noColor ? 0 : color;
}

void Grid::setCellForeColor(qint64 color) {
    changeCells([&](Cell& cell) { cell.fore = color; });
}

// A cell without a font name answers with the grid's family; setting an empty name returns it to
// that state.
QString Grid::CellFontName() const {
    checkCurrentCell();
    const QString& name = m_model->at(m_row, m_col).fontName;
    return name.isEmpty() ? font().family() : name;
}

void Grid::setCellFontName(const QString& name) {
    changeCells([&](Cell& cell) { cell.fontName = name; });
}

bool Grid::CellFontBold() const {
    checkCurrentCell();
    return m_model->at(m_row, m_col).bold;
}

void Grid::setCellFontBold(bool bold) {
    changeCells([&](Cell& cell) { cell.bold = bold; });
}

// Measured from the grid's outer edge, frame included, and moving with the scroll bars, so a
// scrolled-off cell can give a negative value. The width and height below are the stored twips,
// not the pixels drawn.
double Grid::CellLeft() const { return toTwips(frameWidth() + columnViewportPosition(m_col)); }
double Grid::CellTop() const { return toTwips(frameWidth() + rowViewportPosition(m_row)); }
double Grid::CellWidth() const { return ColWidth(m_col); }
double Grid::CellHeight() const { return RowHeight(m_row); }

void Grid::setBackColorFixed(qint64 color) {
    m_backColorFixed = color;
    m_model->changed();
}

void Grid::setFillStyle(qint32 style) {
    if (style != 0 && style != 1) rt::raise(rt::err::InvalidPropertyValue);
    m_fillStyle = style;
}

void Grid::setSelectionMode(qint32 mode) {
    if (mode < 0 || mode > 2) rt::raise(rt::err::InvalidPropertyValue);
    m_selectionMode = mode;
    m_model->changed();
}

// Qt turns updates off for child widgets too, so the overlays stop painting along with the grid.
void Grid::setRedraw(bool on) {
    m_redraw = on;
    setUpdatesEnabled(on);
}

// With tracking off a dragged bar reports its value on release. The overlays listen to the same
// signal and so move together with the grid.
void Grid::setScrollTrack(bool on) {
    m_scrollTrack = on;
    verticalScrollBar()->setTracking(on);
    horizontalScrollBar()->setTracking(on);
}

// Sorts at once and stores no setting: 5 is ascending, 6 descending, 0 does nothing. Cells compare
// as text without regard to case, so "10" comes before "9". The columns from m_col to m_colSel are
// the keys, leftmost first.
void Grid::setSort(qint32 setting) {
    if (setting == 0) return;
    if (setting != 5 && setting != 6) rt::raise(rt::err::InvalidPropertyValue);
    qint32 top = std::min(m_row, m_rowSel), bottom = std::max(m_row, m_rowSel);
    // A selection within one row means all rows below the fixed ones; a longer one sorts just its
    // own rows.
    if (top == bottom) {
        top = m_fixedRows;
        bottom = Rows() - 1;
    }
    top = std::max(top, m_fixedRows);
    // Also ends the call for an empty grid, where bottom is -1, and for a selection inside the
    // fixed rows.
    if (top >= bottom) return;
    const qint32 left = std::min(m_col, m_colSel), right = std::max(m_col, m_colSel);
    const bool descending = setting == 6;
    // Rows equal in all key columns keep their order, in descending sorts as well, since both
    // directions use a strict comparison.
    std::stable_sort(m_model->rows.begin() + top, m_model->rows.begin() + bottom + 1, [&](const GridRow& a, const GridRow& b) {
        for (qint32 c = left; c <= right; ++c) {
            const int order = a.cells[size_t(c)].text.compare(b.cells[size_t(c)].text, Qt::CaseInsensitive);
            if (order != 0) return descending ? order > 0 : order < 0;
        }
        return false;
    });
    m_model->changed();
    // Heights moved with their rows and must be given to the views again. The current row keeps
    // its number, so it may now name another row.
    applySizes();
}

// A point past the last row or column counts as the last one: below a grid of 10 rows m_mouseRow
// is 9. In a grid without rows it is -1.
void Grid::noteMouse(const QPoint& pos) {
    const auto [row, col] = cellAt(pos);
    m_mouseRow = row < 0 ? Rows() - 1 : row;
    m_mouseCol = col < 0 ? Cols() - 1 : col;
}

void Grid::mouseMoveEvent(QMouseEvent* event) { noteMouse(event->position().toPoint()); }

void Grid::mousePressEvent(QMouseEvent* event) {
    // Noted before MouseDown goes out, so a handler reads the pressed cell; the current cell is
    // still the old one then.
    noteMouse(event->position().toPoint());
    const qint32 button = event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : event->button() == Qt::MiddleButton ? 4 : 0;
    // Handlers get twips from the grid's outer edge, while the event's position counts from the
    // viewport.
    const QPointF inGrid = viewport()->mapToParent(event->position().toPoint());
    emit MouseDown(button, win::shiftMaskFromModifiers(event->modifiers()), toTwips(1) * inGrid.x(), toTwips(1) * inGrid.y());
    setFocus(Qt::MouseFocusReason);
    // Looked up afresh, because a MouseDown handler may have scrolled or resized the grid.
    const auto [row, col] = cellAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && row >= 0 && col >= 0 && !isFixed(row, col)) moveTo(row, col);
}

// For a double click Qt sends press, release, double click, release, so the signals run MouseDown,
// Click, DblClick, Click.
void Grid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit Click();
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event) {
    noteMouse(event->position().toPoint());
    if (event->button() == Qt::LeftButton) emit DblClick();
}

void Grid::keyReleaseEvent(QKeyEvent* event) {
    if (!keyKeptByKeyDown(event, [this](qint32& code, qint32 shift) { emit KeyUp(code, shift); })) QWidget::keyReleaseEvent(event);
}

// Runs after the KeyDown handlers, which may have moved the focus, for instance to an edit box
// over the cell. The typed character then goes there as a copy of the event, and the grid does
// nothing more with the key. Keys without text, such as arrows, stay with the grid.
bool Grid::typedIntoNewFocus(const QKeyEvent* event) {
    QWidget* focus = window()->focusWidget();
    if (!focus || focus == this || event->text().isEmpty()) return false;
    HandedOnKeyEvent typed(*event);
    QCoreApplication::sendEvent(focus, &typed);
    return true;
}

void Grid::setFocusRect(qint32 style) {
    m_focusRect = style;
    viewport()->update();
}

void Grid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    // The upper bounds matter in an empty grid, where m_row or m_col is 0 with no cell to match.
    // The line is drawn on the grid's viewport, so overlays cover whatever part has scrolled
    // beneath them.
    if (m_focusRect != 1 || isFixed(m_row, m_col) || m_row >= Rows() || m_col >= Cols()) return;
    // The current cell framed, so that a typist coming back to the grid sees where she is.
    const QRect cell = visualRect(m_model->index(m_row, m_col)).adjusted(0, 0, -1, -1);
    // A hidden cell has an empty rectangle, which the adjustment makes invalid. For a shown one
    // the adjustment keeps the lines inside: drawRect() with a one pixel pen covers one pixel more
    // than the given width, so a 64 pixel cell is passed as 63.
    if (!cell.isValid() || !cell.intersects(event->rect())) return;
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
    painter.drawRect(cell);
}

void Grid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    emit GotFocus();
}

void Grid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    emit LostFocus();
}

// KeyDown comes first, then the hand-over to a new focus, and only then navigation or KeyPress;
// each step can end the key.
void Grid::keyPressEvent(QKeyEvent* event) {
    if (keyKeptByKeyDown(event, [this](qint32& code, qint32 shift) { emit KeyDown(code, shift); })) return;
    if (typedIntoNewFocus(event)) return;
    // A page counts rows of default height, whatever the real heights. If 240 twips come to 16
    // pixels, a viewport 330 pixels high gives 330 / 16, so 20 rows.
    const qint32 page = std::max(1, viewport()->height() / std::max(1, toPixels(defaultRowHeight)));
    // Navigation stops at the first scrolling cell, or at the last cell if all are fixed. In a
    // grid without rows firstRow is -1, so Up and Down give -1 and the check after the switch ends
    // the call.
    const qint32 firstRow = std::min(m_fixedRows, Rows() - 1), firstCol = std::min(m_fixedCols, Cols() - 1);
    qint32 row = m_row, col = m_col;
    switch (event->key()) {
    case Qt::Key_Up: row = std::max(firstRow, row - 1); break;
    case Qt::Key_Down: row = std::min(Rows() - 1, row + 1); break;
    case Qt::Key_Left: col = std::max(firstCol, col - 1); break;
    case Qt::Key_Right: col = std::min(Cols() - 1, col + 1); break;
    case Qt::Key_Home: col = firstCol; break;
    case Qt::Key_End: col = Cols() - 1; break;
    case Qt::Key_PageUp: row = std::max(firstRow, row - page); break;
    case Qt::Key_PageDown: row = std::min(Rows() - 1, row + page); break;
    default:
        if (!event->text().isEmpty()) {
            // Passed by reference: a handler that sets it to 0 swallows the key.
            qint32 ascii = event->text().at(0).unicode();
            emit KeyPress(ascii);
            if (ascii == 0) return;
        }
        // Goes past QTableView's handler, whose keyboard search would move Qt's own current index,
        // which the grid does not use.
        QWidget::keyPressEvent(event);
        return;
    }
    if (row < 0 || col < 0) return;
    moveTo(row, col);
    // The move's signals go out before the scroll, so their handlers still see the old scroll
    // position.
    scrollTo(m_model->index(row, col));
}

}  // namespace forms
