#pragma once
// clsCollectionOfStrings: strings in the order added, each under a unique key compared
// without regard to case. A missing key raises 5, a position outside 1..Count 9, a key
// already present 457; a failed call leaves the collection as it was.
#include "platform/runtime/Collection.h"

#include <QString>

class clsCollectionOfStrings {
public:
    QString Add(const QString& sString, const QString& sKey);
    qint32 Count() const { return m_colString.Count(); }
    // A text index is a key, a number a position from 1.
    QString item(const rt::CollectionIndex& index) const;
    void Remove(const rt::CollectionIndex& index);

    // For each over the strings in position order.
    auto begin() const { return m_colString.begin(); }
    auto end() const { return m_colString.end(); }

private:
    rt::Collection<QString> m_colString;
};
