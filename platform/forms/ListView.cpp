/*
 * Shows the rows and columns held in the view's two collections; the model keeps no copy and reads
 * them on demand. Changes to the number of rows or columns run as callbacks between the model's
 * begin and end calls, so Qt and the collections stay in step. A changed property of a row or
 * sub-item goes through ListItem::changed to the view, which looks up the row and has the model
 * announce it. Collections count from 1 and the model from 0, hence the shifts by one. A row that
 * leaves the list loses its view pointer, which checkAttached tests.
 */
#include "ListView.h"

#include "Collections.h"
#include "Colors.h"
#include "Twips.h"
#include "platform/runtime/Error.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <algorithm>
#include <functional>

namespace forms {
namespace {

// In twips, so one inch; ColumnHeaders::Add takes it for a negative width, which is also its
// default argument.
constexpr double defaultColumnWidth = 1440;

// A value other than right or centre falls back to left, since Alignment is a public field that
// can be written after Add has checked it.
Qt::Alignment alignmentOf(qint32 setting) {
    const Qt::Alignment horizontal = setting == lvwColumnRight ? Qt::AlignRight : setting == lvwColumnCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    return horizontal | Qt::AlignVCenter;
}

template <class Items>
void checkIndex(const Items& items, qint32 index) {
    collection::checkIndex(index, qint64(items.size()));
}

}  // namespace

class ListViewModel : public QAbstractTableModel {
public:
    explicit ListViewModel(ListView* view) : QAbstractTableModel(view), m_view(view) {}

    // A valid parent is a cell, and cells have no children; answering 0 for it keeps the tree view
    // a flat list.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_view->m_listItems.Count(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_view->m_columnHeaders.Count(); }

    ListItem& item(int row) const { return *m_view->m_listItems.m_items[size_t(row)]; }

    QVariant data(const QModelIndex& index, int role) const override {
        const ListItem& it = item(index.row());
        const int column = index.column();
        // Null for column 0 and for a row with fewer sub-items than columns: with one sub-item,
        // column 2 fails 2 <= 1 and shows empty text, no tip and the row's colour.
        const ListSubItem* sub = column > 0 && column <= it.listSubItems().Count() ? &it.listSubItems().Item(column) : nullptr;
        switch (role) {
        case Qt::DisplayRole: return it.columnText(column);
        case Qt::ToolTipRole: return column == 0 ? it.ToolTipText() : sub ? sub->ToolTipText() : QString();
        case Qt::ForegroundRole: {
            // A colour of 0 counts as unset and leaves the choice to the view. A sub-item's own 0
            // does not fall back to the row's colour; a missing sub-item does.
            const qint64 color = column == 0 ? it.ForeColor() : sub ? sub->ForeColor() : it.ForeColor();
            return color == 0 ? QVariant() : QVariant(fromOleColor(color));
        }
        case Qt::CheckStateRole:
            if (column == 0 && m_view->m_checkboxes) return it.Checked() ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::TextAlignmentRole: return columnAlignment(column);
        default: return {};
        }
    }

    // The view comes here when the user toggles a check box. setChecked already announces the
    // changed row, and ItemCheck is raised here rather than there, so a check set by code raises
    // no event.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::CheckStateRole || index.column() != 0) return false;
        ListItem& it = item(index.row());
        it.setChecked(value.toInt() == Qt::Checked);
        emit m_view->ItemCheck(it);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (index.column() == 0 && m_view->m_checkboxes) flags |= Qt::ItemIsUserCheckable;
        return flags;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal) return {};
        if (role == Qt::TextAlignmentRole) return columnAlignment(section);
        if (role != Qt::DisplayRole) return {};
        return m_view->m_columnHeaders.Item(section + 1).Text;
    }

    QVariant columnAlignment(int column) const {
        return int(alignmentOf(m_view->m_columnHeaders.Item(column + 1).Alignment));
    }

    // A reset makes the view drop its current row and selection. The change has to happen inside
    // the callback, between the two calls.
    void reset(const std::function<void()>& change) {
        beginResetModel();
        change();
        endResetModel();
    }
    // Qt shifts its stored indexes by the announced row, so the selection stays with its items
    // when a row goes in above them.
    void insertRow(int row, const std::function<void()>& change) {
        beginInsertRows({}, row, row);
        change();
        endInsertRows();
    }
    void removeRow(int row, const std::function<void()>& change) {
        beginRemoveRows({}, row, row);
        change();
        endRemoveRows();
    }
    void rowChanged(int row) { emit dataChanged(index(row, 0), index(row, std::max(0, columnCount() - 1))); }
    // Makes the view read everything again. Stored indexes are not remapped, so the current index
    // keeps its row number, not its item; sort corrects that afterwards.
    void reordered() {
        emit layoutAboutToBeChanged();
        emit layoutChanged();
    }

private:
    ListView* m_view;
};

void ListSubItem::setText(const QString& text) {
    m_text = text;
    m_owner->changed();
}

void ListSubItem::setToolTipText(const QString& text) {
    m_toolTip = text;
    m_owner->changed();
}

void ListSubItem::setForeColor(qint64 color) {
    m_foreColor = color;
    m_owner->changed();
}

// The constructor is private, so make_unique could not call it. Elements are held by pointer,
// which keeps the returned reference valid when the vector grows.
ListSubItem& ListSubItems::Add(const QString& text, const QString& toolTip, const QString& key) {
    auto sub = std::unique_ptr<ListSubItem>(new ListSubItem(m_owner));
    sub->m_text = text;
    sub->m_toolTip = toolTip;
    sub->Key = key;
    m_items.push_back(std::move(sub));
    m_owner->changed();
    return *m_items.back();
}

ListSubItem& ListSubItems::Item(qint32 index) const {
    checkIndex(m_items, index);
    return *m_items[size_t(index - 1)];
}

// Sub-item n belongs to column n, so the later ones move one column to the left.
void ListSubItems::Remove(qint32 index) {
    checkIndex(m_items, index);
    m_items.erase(m_items.begin() + (index - 1));
    m_owner->changed();
}

void ListSubItems::Clear() {
    m_items.clear();
    m_owner->changed();
}

void ListItem::checkAttached() const {
    if (!m_view) collection::objectDeleted();
}

// The position is not stored but looked up at each call, so it stays right after inserts, removals
// and sorts.
qint32 ListItem::Index() const {
    checkAttached();
    return collection::positionOf(m_view->m_listItems.m_items, this) + 1;
}

void ListItem::changed() {
    checkAttached();
    m_view->itemChanged(this);
}

const QString& ListItem::Key() const {
    checkAttached();
    return m_key;
}

QString ListItem::Text() const {
    checkAttached();
    return m_text;
}

QString ListItem::ToolTipText() const {
    checkAttached();
    return m_toolTip;
}

bool ListItem::Checked() const {
    checkAttached();
    return m_checked;
}

qint64 ListItem::ForeColor() const {
    checkAttached();
    return m_foreColor;
}

ListSubItems& ListItem::listSubItems() {
    checkAttached();
    return m_subItems;
}

const ListSubItems& ListItem::listSubItems() const {
    checkAttached();
    return m_subItems;
}

void ListItem::setText(const QString& text) {
    // Tested before the store, so a detached item raises and keeps its old text; the test inside
    // changed() would come too late for that.
    checkAttached();
    m_text = text;
    changed();
}

void ListItem::setToolTipText(const QString& text) {
    checkAttached();
    m_toolTip = text;
    changed();
}

void ListItem::setChecked(bool checked) {
    checkAttached();
    m_checked = checked;
    changed();
}

void ListItem::setForeColor(qint64 color) {
    checkAttached();
    m_foreColor = color;
    changed();
}

bool ListItem::Selected() const { return m_view->selectionModel()->isRowSelected(Index() - 1, {}); }

// In single selection, setting the current index also replaces the selection. Deselecting leaves
// the current index where it is, so SelectedItem can still return this row.
void ListItem::setSelected(bool selected) {
    const QModelIndex index = m_view->model()->index(Index() - 1, 0);
    if (selected && m_view->selectionMode() == QAbstractItemView::SingleSelection)
        m_view->setCurrentIndex(index);
    else if (selected)  // a list of several selected rows adds the row to them
        m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    else
        m_view->selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

QString ListItem::SubItems(qint32 index) const {
    checkAttached();
    // Column 0 is the item's own text, so with three columns the indexes 1 and 2 pass and 3
    // raises. A valid index without a sub-item reads as empty and creates nothing.
    if (index < 1 || index >= m_view->m_columnHeaders.Count()) rt::raise(rt::err::InvalidPropertyValue);
    return index <= m_subItems.Count() ? m_subItems.Item(index).Text() : QString();
}

// Missing sub-items before the wanted one are filled in empty: a row with one sub-item, asked to
// set index 3, gets two more before the text is stored.
void ListItem::setSubItems(qint32 index, const QString& text) {
    checkAttached();
    if (index < 1 || index >= m_view->m_columnHeaders.Count()) rt::raise(rt::err::InvalidPropertyValue);
    while (m_subItems.Count() < index) m_subItems.Add();
    m_subItems.Item(index).setText(text);
}

// Gives empty text instead of raising when the row has no such sub-item; painting and sorting rely
// on this for rows of uneven length.
QString ListItem::columnText(qint32 column) const {
    if (column == 0) return m_text;
    return column <= m_subItems.Count() ? m_subItems.Item(column).Text() : QString();
}

std::shared_ptr<ListItem> ListItems::Add(qint32 index, const QString& key, const QString& text) {
    const qint32 row = collection::placeForNew(m_items, index, key);
    auto item = std::shared_ptr<ListItem>(new ListItem(m_view, key));
    // Written directly and not through setText, because the item is not in the list yet and has no
    // row to announce.
    item->m_text = text;
    m_view->m_model->insertRow(row, [&] { m_items.insert(m_items.begin() + row, item); });
    return item;
}

std::shared_ptr<ListItem> ListItems::Item(qint32 index) const {
    checkIndex(m_items, index);
    return m_items[size_t(index - 1)];
}

std::shared_ptr<ListItem> ListItems::Item(const QString& key) const { return collection::byKey(m_items, key); }

void ListItems::Remove(qint32 index) {
    checkIndex(m_items, index);
    // A caller may still hold the shared pointer, so the item is cut off from the view before it
    // leaves the list.
    m_items[size_t(index - 1)]->m_view = nullptr;
    m_view->m_model->removeRow(index - 1, [&] { m_items.erase(m_items.begin() + (index - 1)); });
}

void ListItems::Remove(const QString& key) { Remove(Item(key)->Index()); }

void ListItems::Clear() {
    for (const auto& item : m_items) item->m_view = nullptr;
    m_view->m_model->reset([&] { m_items.clear(); });
}

// Rows held by callers can outlive the control; without this they would keep a pointer to a
// destroyed view.
ListItems::~ListItems() {
    for (const auto& item : m_items) item->m_view = nullptr;
}

// A negative width means the default, while 0 is kept as given. The reference stays valid as
// further columns are added, since the headers are held by pointer.
ColumnHeader& ColumnHeaders::Add(const QString& text, double width, const QString& key, qint32 alignment) {
    if (alignment < lvwColumnLeft || alignment > lvwColumnCenter) rt::raise(rt::err::InvalidPropertyValue);
    m_view->m_model->reset([&] {
        m_items.push_back(std::make_unique<ColumnHeader>(ColumnHeader{key, text, width < 0 ? defaultColumnWidth : width, alignment}));
    });
    // Comes after the reset, because the header must know the new section before it can be given a
    // width.
    m_view->columnsChanged();
    return *m_items.back();
}

ColumnHeader& ColumnHeaders::Item(qint32 index) const {
    checkIndex(m_items, index);
    return *m_items[size_t(index - 1)];
}

// Rows keep their sub-items: once column 2 of 3 is gone, the former third heading stands over
// sub-item 1.
void ColumnHeaders::Remove(qint32 index) {
    checkIndex(m_items, index);
    m_view->m_model->reset([&] { m_items.erase(m_items.begin() + (index - 1)); });
    m_view->columnsChanged();
}

void ColumnHeaders::Clear() {
    m_view->m_model->reset([&] { m_items.clear(); });
}

ListView::ListView(QWidget* parent) : QTreeView(parent), m_model(new ListViewModel(this)) {
    setModel(m_model);
    setRootIsDecorated(false);
    // Lets the tree measure one row and use that height throughout, which matters for long lists.
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setSectionsClickable(true);
    // The last column keeps its set width instead of growing to the view's edge.
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int section) { emit ColumnClick(m_columnHeaders.Item(section + 1)); });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { emit ItemClick(m_model->item(index.row())); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit DblClick(); });
}

ListView::~ListView() = default;

// Switching it off leaves the rows in the order they have.
void ListView::setSorted(bool on) {
    m_sorted = on;
    sort();
}

// There is no upper limit: a key beyond the sub-items compares empty texts, which are equal, so
// the rows keep their order.
void ListView::setSortKey(qint32 key) {
    if (key < 0) rt::raise(rt::err::InvalidPropertyValue);
    m_sortKey = key;
    sort();
}

void ListView::setSortOrder(qint32 order) {
    if (order != 0 && order != 1) rt::raise(rt::err::InvalidPropertyValue);
    m_sortOrder = order;
    sort();
}

void ListView::setCheckboxes(bool on) {
    m_checkboxes = on;
    m_model->reordered();
}

// Follows the current index, not the selection. The pointer does not own the row.
ListItem* ListView::SelectedItem() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? &m_model->item(current.row()) : nullptr;
}

// update() queues the paint, so this returns before anything is drawn.
void ListView::Refresh() {
    emit Refreshed();
    viewport()->update();
}

void ListView::sort() {
    if (!m_sorted) return;
    auto& items = m_listItems.m_items;
    const bool descending = m_sortOrder == 1;
    // Remembered as an item, because its row number changes in the sort; the sort moves the shared
    // pointers, not the items.
    ListItem* current = SelectedItem();
    // Equal texts keep their earlier order in both directions: b, A, a becomes A, a, b ascending
    // and stays b, A, a descending. Digits compare as text, so 10 comes before 9.
    std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) {
        const int order = a->columnText(m_sortKey).compare(b->columnText(m_sortKey), Qt::CaseInsensitive);
        return descending ? order > 0 : order < 0;
    });
    m_model->reordered();
    if (current) setCurrentIndex(m_model->index(current->Index() - 1, 0));
}

void ListView::columnsChanged() {
    for (qint32 c = 0; c < m_columnHeaders.Count(); ++c) setColumnWidth(c, toPixels(m_columnHeaders.Item(c + 1).Width));
}

void ListView::itemChanged(const ListItem* item) { m_model->rowChanged(item->Index() - 1); }

}  // namespace forms
