#pragma once
// The list view in report style: column headers, rows (list items) whose own text fills
// the first column and whose sub-items fill the others, keys, check boxes, colours and tool
// tips, and the control's own sort on one column's texts (SortKey 0 the item's text, n its
// sub-item n; SortOrder 0 ascending, 1 descending; case ignored), made when Sorted is
// switched on or the key or order changes while it is on. Rows are added where asked.
//
// Collections count from 1. Errors: 35600 for an index outside a collection, 35601 for a
// key no element has, 35602 for a key already used, 35605 for a row used after it left
// its list, 380 for a sub-item index beyond the columns or a sort or alignment setting the
// control does not know.
#include <QString>
#include <QTreeView>
#include <QVariant>
#include <memory>
#include <vector>

namespace forms {

class ListView;
class ListItem;

class ListSubItem {
public:
    QString Key;
    QString Text() const { return m_text; }
    void setText(const QString& text);
    QString ToolTipText() const { return m_toolTip; }
    void setToolTipText(const QString& text);
    qint64 ForeColor() const { return m_foreColor; }
    void setForeColor(qint64 color);

private:
    friend class ListSubItems;
    friend class ListItem;
    explicit ListSubItem(ListItem* owner) : m_owner(owner) {}
    ListItem* m_owner;
    QString m_text, m_toolTip;
    qint64 m_foreColor = 0;
};

class ListSubItems {
public:
    qint32 Count() const { return qint32(m_items.size()); }
    ListSubItem& Add(const QString& text = {}, const QString& toolTip = {}, const QString& key = {});
    ListSubItem& Item(qint32 index) const;
    void Remove(qint32 index);
    void Clear();

private:
    friend class ListItem;
    explicit ListSubItems(ListItem* owner) : m_owner(owner) {}
    ListItem* m_owner;
    std::vector<std::unique_ptr<ListSubItem>> m_items;
};

// An item stays usable after it has left its list (removed, cleared, or the list gone):
// its members then raise 35605.
class ListItem {
public:
    const QString& Key() const;
    qint32 Index() const;
    QVariant Tag;
    QString Text() const;
    void setText(const QString& text);
    QString ToolTipText() const;
    void setToolTipText(const QString& text);
    bool Checked() const;
    void setChecked(bool checked);
    qint64 ForeColor() const;
    void setForeColor(qint64 color);
    bool Selected() const;
    void setSelected(bool selected);

    // The texts of the other columns, 1 to the number of columns − 1; unset ones are empty.
    QString SubItems(qint32 index) const;
    void setSubItems(qint32 index, const QString& text);
    ListSubItems& listSubItems();
    const ListSubItems& listSubItems() const;

    // The text the item shows in a column (0 its own text).
    QString columnText(qint32 column) const;

private:
    friend class ListItems;
    friend class ListSubItem;
    friend class ListSubItems;
    ListItem(ListView* view, QString key) : m_view(view), m_key(std::move(key)), m_subItems(this) {}
    void changed();
    void checkAttached() const;
    ListView* m_view;
    QString m_key, m_text, m_toolTip;
    bool m_checked = false;
    qint64 m_foreColor = 0;
    ListSubItems m_subItems;
};

class ListItems {
public:
    qint32 Count() const { return qint32(m_items.size()); }
    // index 0 appends; otherwise the item goes in at that place.
    std::shared_ptr<ListItem> Add(qint32 index = 0, const QString& key = {}, const QString& text = {});
    std::shared_ptr<ListItem> Item(qint32 index) const;
    std::shared_ptr<ListItem> Item(const QString& key) const;
    void Remove(qint32 index);
    void Remove(const QString& key);
    void Clear();
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    friend class ListView;
    friend class ListItem;
    friend class ListViewModel;
    explicit ListItems(ListView* view) : m_view(view) {}
    ~ListItems();
    ListView* m_view;
    std::vector<std::shared_ptr<ListItem>> m_items;
};

// Of a column's heading and cells.
enum ColumnAlignment : qint32 { lvwColumnLeft = 0, lvwColumnRight = 1, lvwColumnCenter = 2 };

struct ColumnHeader {
    QString Key, Text;
    double Width;  // twips
    qint32 Alignment = lvwColumnLeft;
};

class ColumnHeaders {
public:
    qint32 Count() const { return qint32(m_items.size()); }
    ColumnHeader& Add(const QString& text = {}, double width = -1, const QString& key = {}, qint32 alignment = lvwColumnLeft);
    ColumnHeader& Item(qint32 index) const;
    void Remove(qint32 index);
    void Clear();

private:
    friend class ListView;
    explicit ColumnHeaders(ListView* view) : m_view(view) {}
    ListView* m_view;
    std::vector<std::unique_ptr<ColumnHeader>> m_items;
};

class ListViewModel;

class ListView : public QTreeView {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);
    ~ListView() override;

    ListItems& listItems() { return m_listItems; }
    ColumnHeaders& columnHeaders() { return m_columnHeaders; }

    bool Sorted() const { return m_sorted; }
    void setSorted(bool on);
    qint32 SortKey() const { return m_sortKey; }
    void setSortKey(qint32 key);
    qint32 SortOrder() const { return m_sortOrder; }
    void setSortOrder(qint32 order);
    bool Checkboxes() const { return m_checkboxes; }
    void setCheckboxes(bool on);

    // The current row, or null.
    ListItem* SelectedItem() const;
    void Refresh();

signals:
    void ColumnClick(forms::ColumnHeader& header);
    void ItemClick(forms::ListItem& item);
    void ItemCheck(forms::ListItem& item);
    void DblClick();
    // --- Repaints asked for (the hot-spot grid link's early repaint during a long fill).
    // Raised by Refresh, before the repaint.
    void Refreshed();

private:
    friend class ListItem;
    friend class ListItems;
    friend class ColumnHeaders;
    friend class ListViewModel;
    void sort();
    void columnsChanged();
    void itemChanged(const ListItem* item);

    ListViewModel* m_model;
    ListItems m_listItems{this};
    ColumnHeaders m_columnHeaders{this};
    bool m_sorted = false, m_checkboxes = false;
    qint32 m_sortKey = 0, m_sortOrder = 0;
};

}  // namespace forms
