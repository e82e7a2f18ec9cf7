/*
 * Stores the work-queue list's columns and refuses to hand out a property that is still at its
 * initial value. The collection holds each column through a shared pointer, so a reference from
 * Add or Item survives later additions, though not the collection itself.
 */
#include "clsQueueGridCols.h"

#include "shared/trace/Procedure.h"

namespace QNMTState {

namespace {

// The initial value doubles as the "unset" mark, so a caption explicitly set to an empty string
// raises too. A width of 0 differs from -1 and is returned normally; the column chooser relies on
// that for hidden columns.
template <class T>
const T& initialised(const T& value, const T& initial, const QString& message) {
    if (value == initial) rt::raise(-1, message);
    return value;
}

}  // namespace

qint32 clsQueueGridCol::ColIndex() const {
    return initialised(m_lColIndex, -1, QStringLiteral("Column Index was uninitialized in clsQueueGridCol object"));
}

double clsQueueGridCol::Width() const {
    return initialised(m_dWidth, -1.0, QStringLiteral("Width (-1) was uninitialized in clsQueueGridCol object"));
}

QString clsQueueGridCol::NodeName() const {
    return initialised(m_sNodeName, QString(), QStringLiteral("NodeName uninitialized in clsQueueGridCol object"));
}

QString clsQueueGridCol::Caption() const {
    return initialised(m_sCaption, QString(), QStringLiteral("Caption uninitialized in clsQueueGridCol object"));
}

clsQueueGridCol& clsQueueGridCols::Add(const QString& sNodeName) {
    trace::Procedure proc(QStringLiteral("clsQueueGridCols.Add"));
    return proc.inner([&]() -> clsQueueGridCol& {
        auto column = std::make_shared<clsQueueGridCol>();
        column->setNodeName(sNodeName);
        proc.step();
        // The key is fixed here; a later setNodeName changes the column's name but not the key it
        // is found by.
        m_colColumns.Add(column, sNodeName);
        return *column;
    });
}

clsQueueGridCol& clsQueueGridCols::Item(const rt::CollectionIndex& index) const {
    trace::Procedure proc(QStringLiteral("clsQueueGridCols.item"));
    return proc.inner([&]() -> clsQueueGridCol& { return *m_colColumns.Item(index); });
}

std::vector<clsQueueGridCol*> clsQueueGridCols::NewEnum() const {
    std::vector<clsQueueGridCol*> columns;
    // The pointers are borrowed from the collection, and columns added later are not in the
    // returned vector.
    for (const auto& column : m_colColumns) columns.push_back(column.get());
    return columns;
}

clsQueueGridCol& clsQueueGridCols::CopyItem(const clsQueueGridCol& objGridCol) {
    trace::Procedure proc(QStringLiteral("clsQueueGridCols.CopyItem"));
    return proc.inner([&]() -> clsQueueGridCol& {
        proc.step();
        clsQueueGridCol& copy = Add(objGridCol.NodeName());
        proc.step();
        copy.setCaption(objGridCol.Caption());
        // The source's own index is not carried over: the third column added gets 2, wherever it
        // stood before.
        copy.setColIndex(Count() - 1);
        copy.setWidth(objGridCol.Width());
        return copy;
    });
}

}  // namespace QNMTState
