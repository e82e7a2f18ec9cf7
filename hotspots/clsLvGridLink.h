#pragma once
// clsLvGridLink: one header grid shown in a report-style list view: column headers from
// the grid's definitions, one row per grid row, the check-box column as the rows' check
// marks, a refill on request and the warning when checked rows disagree on a column that
// narrows the grid's choices. clsLvGridLinks keeps the links of a holder. Both are the
// library's own: a holder inside the library drives them in the order Init,
// ConstructListView, RefreshListView as rows change, TearDown.
#include "NodeCursor.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <vector>

namespace forms {
class Control;
class ListView;
}

namespace hotzone {

class clsGrid;
class clsGridColumns;
class clsHotSpots;

class clsLvGridLink {
public:
    ~clsLvGridLink();

    // lv is a control whose widget is a forms::ListView; the link does not own it.
    void Init(forms::Control* lv, const std::shared_ptr<clsGrid>& objGrid, const clsHotSpots& colMappedHotSpots);
    void ConstructListView(forms::Control* objLV);
    // Refills the rows from the grid's rows as they stand now.
    void RefreshListView();
    void FillFieldValues(qint32 lNumColumns);
    bool ListViewPopulated() const { return m_bListViewPopulated; }
    void setListViewPopulated(bool bNewValue) { m_bListViewPopulated = bNewValue; }
    bool Initialized() const { return m_bInitialized; }
    void setInitialized(bool bNewValue) { m_bInitialized = bNewValue; }
    void ReleaseListView();
    void SetListView(forms::Control* lv) { m_lv = lv; }
    void TearDown();
    forms::Control* ListViewControl() const { return m_lv; }

private:
    void CheckConstraintValues();
    void InitColCharacteristics(bool& bHasCheckBoxes);
    void PopulateListView(forms::Control* objLV);
    void RecordListViewConstructionError(const QString& sMessage);
    forms::ListView& view() const;
    const clsGridColumns& columns() const;

    std::shared_ptr<clsGrid> m_objGrid;
    forms::Control* m_lv = nullptr;
    QList<qint32> m_larrColCharacters;
    QStringList m_sarrDateFormats;
    std::shared_ptr<clsGridColumns> m_colGridColumns;
    double m_dTotalColumnWidth = 0;
    NodeCursor m_objFieldValues;
    qint32 m_lNumGridColumns = 0;
    bool m_bInitialized = false;
    bool m_bListViewPopulated = false;
    qint32 m_lRowCount = 0;
};

class clsLvGridLinks {
public:
    ~clsLvGridLinks();
    std::shared_ptr<clsLvGridLink> Add();
    qint32 Count() const { return qint32(m_links.size()); }
    // 1-based; error 9 outside the collection.
    std::shared_ptr<clsLvGridLink> Item(qint32 index) const;
    auto begin() const { return m_links.begin(); }
    auto end() const { return m_links.end(); }

private:
    std::vector<std::shared_ptr<clsLvGridLink>> m_links;
};

}  // namespace hotzone
