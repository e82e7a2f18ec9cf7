#pragma once
// clsHotSpots: the header's hot spots in header order, keyed "1", "2", ... by a 16-bit
// counter that is never reused. A subset shares the hot-spot objects.
#include "HotSpotEnums.h"
#include "clsHotSpot.h"

#include "platform/runtime/Collection.h"

#include <QList>
#include <memory>

namespace hotzone {

class clsHotSpots {
public:
    using HotSpotPtr = std::shared_ptr<clsHotSpot>;

    std::shared_ptr<clsHotSpots> SubsetOfRelatedHotSpots(HOTSPOT_GROUP group) const;
    HotSpotPtr Add(const HotSpotPtr& hotSpot);
    qint32 Count() const { return m_items.Count(); }
    // A 1-based position or a key.
    HotSpotPtr Item(const rt::CollectionIndex& index) const;
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    HotSpotPtr RetrieveBasedOnField(qint32 fieldNumber) const;
    bool IsSearchable() const { return m_isSearchable; }
    void setIsSearchable(bool value) { m_isSearchable = value; }
    void DetermineSearchStatus();
    QList<qint32> SearchDialogs() const { return m_searchDialogs; }
    void ClearResetTextForThisSession();

private:
    bool bfnIsNewSearchDialog(qint32 dialog) const;

    rt::Collection<HotSpotPtr> m_items;
    qint16 m_nextKey = 1;
    bool m_isSearchable = false;
    QList<qint32> m_searchDialogs;
};

}  // namespace hotzone
