/*
 * Lets the user reorder, hide and bring back the work-queue columns and builds a new column
 * collection from the outcome. Init spreads the current columns over a displayed and a hidden
 * list, and each item carries its column's 1-based position in that collection. The arrow buttons
 * move items only; ApplyChanges follows the stored positions back to the columns, so the
 * collection must not be reordered while the form is in use. The first column is not offered in
 * either list and keeps its place. A successful OK leaves the new collection in
 * m_colNewGridColumns, while Cancel leaves it null.
 */
#include "frmModifyQueueGrid.h"
#include "state/core/StateTrace.h"

#include "platform/forms/Twips.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QListWidget>
#include <QPushButton>
#include <algorithm>

namespace QNMTState {

namespace {

// Given to a column that returns to the displayed list with width 0, which would otherwise stay
// invisible.
constexpr double kRetrievedWidth = 1500;

// The form is the parent and deletes the list. Positions come in twips and are converted here
// because a plain QListWidget works in pixels.
QListWidget* makeList(forms::Form& form, double left, double width) {
    auto* list = new QListWidget(&form);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setGeometry(forms::toPixels(left), forms::toPixels(570), forms::toPixels(width), forms::toPixels(2400));
    return list;
}

qint32 itemData(const QListWidgetItem& item) { return item.data(Qt::UserRole).toInt(); }

// The item has no owner until a list takes it through addItem or insertItem.
QListWidgetItem* makeItem(const QString& text, qint32 data) {
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, data);
    return item;
}

}  // namespace

frmModifyQueueGrid::frmModifyQueueGrid(QWidget* parent)
    : forms::Form(parent),
      cmdOK(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdOK"))),
      cmdCancel(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdCancel"))) {
    setObjectName(QStringLiteral("frmModifyQueueGrid"));
    setWindowTitle(QStringLiteral("Quillon MT - Choose Columns To Display"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setClientSize(7350, 4185);
    const auto label = [&](const char* name, const char* text, double left) {
        forms::Control& control = Add(QStringLiteral("Label"), QLatin1String(name));
        control.setGeometry(left, 210, 2745, 315);
        control.setText(QLatin1String(text));
        control.setForeColor(0x00800000);
    };
    label("lblDisplayed", "Displayed Columns:", 660);
    label("lblHidden", "Hidden Columns:", 4050);
    lstGridCols = makeList(*this, 660, 2775);
    lstRemovedCols = makeList(*this, 4050, 2835);
    const auto button = [&](const char* name, const char* text, double left, double top, double height, void (frmModifyQueueGrid::*handler)()) {
        forms::Control& control = Add(QStringLiteral("CommandButton"), QLatin1String(name));
        control.setGeometry(left, top, 435, height);
        control.setText(QLatin1String(text));
        connect(control.as<QPushButton>(), &QPushButton::clicked, this, handler);
    };
    button("cmdUp", "^", 150, 1200, 435, &frmModifyQueueGrid::cmdUp_Click);
    button("cmdDown", "v", 150, 1920, 435, &frmModifyQueueGrid::cmdDown_Click);
    button("cmdRetrieve", "<", 3540, 1200, 435, &frmModifyQueueGrid::cmdRetrieve_Click);
    button("cmdRemove", ">", 3540, 1920, 405, &frmModifyQueueGrid::cmdRemove_Click);
    cmdOK.setGeometry(4740, 3690, 1005, 345);
    cmdOK.setText(QStringLiteral("&OK"));
    cmdCancel.setGeometry(5910, 3690, 1005, 345);
    cmdCancel.setText(QStringLiteral("Cance&L"));
    connect(cmdOK.as<QPushButton>(), &QPushButton::clicked, this, &frmModifyQueueGrid::cmdOK_Click);
    connect(cmdCancel.as<QPushButton>(), &QPushButton::clicked, this, &frmModifyQueueGrid::cmdCancel_Click);
    // Lets go of both collections on unload, so the form does not keep them alive afterwards.
    connect(this, &forms::Form::Unloading, this, [this](bool&) {
        m_colCurrentGridColumns.reset();
        m_colNewGridColumns.reset();
    });
}

frmModifyQueueGrid::~frmModifyQueueGrid() = default;

void frmModifyQueueGrid::Init(const std::shared_ptr<clsQueueGridCols>& colCurrentGridColumns) {
    trace::Procedure proc(QStringLiteral("frmModifyQueueGrid.Init"));
    proc.inner([&] {
        m_colCurrentGridColumns = colCurrentGridColumns;
        // Drops an earlier result and empties both lists, so Init can be called again on the same
        // form. A null collection leaves the lists empty, and ApplyChanges will then raise error
        // 91.
        m_colNewGridColumns.reset();
        lstGridCols->clear();
        lstRemovedCols->clear();
        if (!m_colCurrentGridColumns) return;
        qint32 i = 0;
        for (const clsQueueGridCol* column : m_colCurrentGridColumns->NewEnum()) {
            // Counting happens before the skip, so the numbers match Item's 1-based positions.
            // With widths 900, 1200 and 0, the first column is left out, the second is displayed
            // with data 2 and the third is hidden with data 3.
            if (++i == 1) continue;
            proc.step();
            (column->Width() > 0 ? lstGridCols : lstRemovedCols)->addItem(makeItem(column->Caption(), i));
            trace2(proc.source(), QStringLiteral("Adding ") + column->Caption() + QStringLiteral(". ItemData = %1").arg(i));
        }
    });
}

void frmModifyQueueGrid::MoveSelections(bool bUp) {
    trace::Procedure proc(QStringLiteral("frmModifyQueueGrid.MoveSelections"));
    proc.inner([&] {
        std::vector<qint32> selected;
        for (qint32 row = lstGridCols->count() - 1; row >= 0; --row)
            if (lstGridCols->item(row)->isSelected()) selected.push_back(row);
        // Nearest the edge first, so a block moves together and stops at the edge.
        if (bUp) std::reverse(selected.begin(), selected.end());
        // The order matters because each move shifts a neighbour. With A B C D and B, C selected,
        // moving down takes row 2 first (A B D C), then row 1 (A D B C). Starting with row 1 would
        // put B in row 2, and the second step would move B again instead of C.
        for (const qint32 row : selected) {
            const qint32 target = bUp ? row - 1 : row + 1;
            // Leaves the loop rather than skipping one row: with rows 0 and 2 selected, moving up
            // moves neither, so the gap between them is kept.
            if (target < 0 || target >= lstGridCols->count()) break;
            proc.step();
            QListWidgetItem* item = lstGridCols->takeItem(row);
            lstGridCols->insertItem(target, item);
            // Taking an item out loses its selection; restoring it lets repeated clicks keep
            // moving the same columns.
            item->setSelected(true);
        }
        ShowEm(*lstGridCols);
    });
}

void frmModifyQueueGrid::ListSwitch(bool bToHidden) {
    trace::Procedure proc(QStringLiteral("frmModifyQueueGrid.ListSwitch"));
    proc.inner([&] {
        QListWidget* from = bToHidden ? lstGridCols : lstRemovedCols;
        QListWidget* to = bToHidden ? lstRemovedCols : lstGridCols;
        if (from->count() == 0) return;
        std::vector<QListWidgetItem*> moved;
        // The row advances only when its item stays, because takeItem pulls the next item into the
        // same row. Taken items belong to no list until the loop below appends them in their
        // former order.
        for (qint32 row = 0; row < from->count();)
            if (from->item(row)->isSelected())
                moved.push_back(from->takeItem(row));
            else
                ++row;
        for (QListWidgetItem* item : moved) {
            to->addItem(item);
            // Arrivals are deselected, so a click on the opposite button does not send them
            // straight back.
            item->setSelected(false);
        }
        ShowEm(*lstGridCols);
        ShowEm(*lstRemovedCols);
    });
}

void frmModifyQueueGrid::ShowEm(const QListWidget& list) {
    trace::Procedure proc(QStringLiteral("frmModifyQueueGrid.ShowEm"));
    proc.logged([&] {
        for (qint32 p = 0; p < list.count(); ++p)
            modAppTrace::GlobalTrace(proc.source(),
                                     QStringLiteral("%1:\t\t").arg(p) + list.item(p)->text() +
                                         QStringLiteral("\t\t%1").arg(itemData(*list.item(p))),
                                     TRACE_LEVEL::tlHEAVYDEBUG);
    });
}

// Puts the first column first, then the displayed list, then the hidden one. From A B C D, with D
// and B displayed in that order and C hidden, the result is A D B C with indexes 0 to 3.
void frmModifyQueueGrid::ApplyChanges() {
    trace::Procedure proc(QStringLiteral("frmModifyQueueGrid.ApplyChanges"));
    proc.inner([&] {
        if (!m_colCurrentGridColumns) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        // Built aside: only a set built to its end is handed out.
        auto built = std::make_shared<clsQueueGridCols>();
        proc.step();
        // Init left this column out of both lists, so it has to be copied separately.
        built->CopyItem(m_colCurrentGridColumns->Item(1));
        if (lstGridCols->count() == 0) trace2(proc.source(), QStringLiteral("No items in displayed grid columns list"));
        const auto copy = [&](const QListWidget& list, const char* kind, bool hidden) {
            for (qint32 p = 0; p < list.count(); ++p) {
                proc.step();
                const QListWidgetItem& entry = *list.item(p);
                clsQueueGridCol& column = m_colCurrentGridColumns->Item(itemData(entry));
                trace2(proc.source(), QStringLiteral("Retrieved %1 column %2: ListItem = ").arg(QLatin1String(kind)).arg(p) +
                                          entry.text() + QStringLiteral(". Object caption = ") + column.Caption() +
                                          QStringLiteral(". ItemData = %1").arg(itemData(entry)));
                // Sets the width on the current collection's own column, from which CopyItem then
                // reads it. Displayed columns with any other width keep it.
                if (!hidden && column.Width() == 0) column.setWidth(kRetrievedWidth);
                clsQueueGridCol& added = built->CopyItem(column);
                // Only the copy is set to 0, which is what makes a later Init place the column in
                // the hidden list.
                if (hidden) added.setWidth(0);
            }
        };
        copy(*lstGridCols, "displayed", false);
        copy(*lstRemovedCols, "hidden", true);
        // Assigned last, so an error above leaves the previous value in place.
        m_colNewGridColumns = built;
    });
}

void frmModifyQueueGrid::clicked(const char* handler, const std::function<void()>& body) {
    trace::Procedure proc(QStringLiteral("frmModifyQueueGrid.") + QLatin1String(handler));
    proc.topLevel(body);
}

void frmModifyQueueGrid::cmdOK_Click() {
    // The body returns nothing through clicked, so this flag reports success. It stays false when
    // ApplyChanges raises, and the form then remains open.
    bool applied = false;
    clicked("cmdOK_Click", [&] {
        ApplyChanges();
        applied = true;
    });
    if (applied) hide();
}

void frmModifyQueueGrid::cmdCancel_Click() {
    m_colNewGridColumns.reset();
    hide();
}

}  // namespace QNMTState
