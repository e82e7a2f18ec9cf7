#pragma once
// The grid's columns in display order, keyed by header text without regard to case; the
// position (from 1) less one is the grid column number.
#include "clsFlexGridCol.h"

#include "platform/runtime/Collection.h"

#include <memory>

namespace grid {

using FlexGridColPtr = std::shared_ptr<clsFlexGridCol>;

class clsFlexGridCols {
public:
    // A header already used is tried with 1 to 20 appended to the key, the shown header
    // staying as given; error -1 "Unable to add ..." once those are taken too.
    FlexGridColPtr Add(FlexGridColPtr objFlexGridCol, const QString& sColumnHeader);
    qint32 Count() const { return m_columns.Count(); }
    // Error 9 for a position outside 1 .. Count, 5 for an unknown key.
    clsFlexGridCol& item(const rt::CollectionIndex& index) const;
    // Reports an unknown column in the error box.
    void Remove(const rt::CollectionIndex& index);
    auto begin() const { return m_columns.begin(); }
    auto end() const { return m_columns.end(); }

private:
    // The runtime's collection takes no empty key, and the selection column's key is empty:
    // every key is kept behind one mark.
    static QString innerKey(const QString& key) { return QLatin1Char('#') + key; }
    static rt::CollectionIndex inner(const rt::CollectionIndex& index);

    rt::Collection<FlexGridColPtr> m_columns;
};

}  // namespace grid
