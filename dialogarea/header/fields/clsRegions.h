#pragma once
// clsRegions: a header's fields keyed by their field type written as decimal text, and
// looked up by that key, never by position.
#include "platform/runtime/Collection.h"

#include <QString>
#include <memory>

class clsRegion;

class clsRegions {
public:
    // A field type already present fails with the collection's error and adds nothing.
    std::shared_ptr<clsRegion> Add(std::shared_ptr<clsRegion> objRegion);
    qint32 Count() const { return m_colRegions.Count(); }
    // The region of that field type: item(11) and item("11") are one region.
    std::shared_ptr<clsRegion> item(qint32 lFieldTypeID) const { return item(QString::number(lFieldTypeID)); }
    std::shared_ptr<clsRegion> item(const QString& sKey) const { return m_colRegions.Item(sKey); }
    auto begin() const { return m_colRegions.begin(); }
    auto end() const { return m_colRegions.end(); }
    // A number removes by position, a text by key.
    void Remove(const rt::CollectionIndex& index) { m_colRegions.Remove(index); }

private:
    rt::Collection<std::shared_ptr<clsRegion>> m_colRegions;
};
