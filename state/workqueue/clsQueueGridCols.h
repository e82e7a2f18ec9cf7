#pragma once
// One column of the work-queue list (clsQueueGridCol) and the window's columns in list
// order, keyed by node name without regard to case (clsQueueGridCols). A property read
// while it still holds its initial value raises error -1.
#include "platform/runtime/Collection.h"

#include <QString>
#include <memory>
#include <vector>

namespace QNMTState {

class clsQueueGridCol {
public:
    qint32 ColIndex() const;
    void setColIndex(qint32 value) { m_lColIndex = value; }
    double Width() const;
    void setWidth(double value) { m_dWidth = value; }
    QString NodeName() const;
    void setNodeName(const QString& value) { m_sNodeName = value; }
    QString Caption() const;
    void setCaption(const QString& value) { m_sCaption = value; }

private:
    qint32 m_lColIndex = -1;
    double m_dWidth = -1.0;
    QString m_sNodeName, m_sCaption;
};

class clsQueueGridCols {
public:
    // Error 457 for a node name already held (any case).
    clsQueueGridCol& Add(const QString& sNodeName);
    qint32 Count() const { return m_colColumns.Count(); }
    // A 1-based position or a node name.
    clsQueueGridCol& Item(const rt::CollectionIndex& index) const;
    bool Contains(const QString& sNodeName) const { return m_colColumns.Contains(sNodeName); }
    std::vector<clsQueueGridCol*> NewEnum() const;
    // Adds a copy of the column at the end; its ColIndex is its place counted from 0.
    clsQueueGridCol& CopyItem(const clsQueueGridCol& objGridCol);

private:
    rt::Collection<std::shared_ptr<clsQueueGridCol>> m_colColumns;
};

}  // namespace QNMTState
