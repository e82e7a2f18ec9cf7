/*
 * Keeps a grid's columns in order and finds one by key, position or field number.
 */
#include "clsGridColumn.h"

#include "LibraryContext.h"

#include "platform/runtime/Strings.h"

namespace hotzone {

// Trims the caller's own caption string in place. A caption left blank adds the column without a
// key and keeps the caption it already has.
clsGridColumns::ColumnPtr clsGridColumns::Add(const ColumnPtr& column, QString& caption) {
    auto proc = procedure(QStringLiteral("clsGridColumns.Add"));
    return proc.inner([&] {
        caption = rt::Trim(caption);
        proc.step();
        if (caption.isEmpty()) {
            m_columns.Add(column);
        } else {
            m_columns.Add(column, caption);
            column->setCaption(caption);
        }
        return column;
    });
}

clsGridColumns::ColumnPtr clsGridColumns::Item(const rt::CollectionIndex& index) const {
    auto proc = procedure(QStringLiteral("clsGridColumns.Item"));
    return proc.inner([&] { return m_columns.Item(index); });
}

clsGridColumns::ColumnPtr clsGridColumns::RetrieveColumnByField(qint32 fieldNumber) const {
    // Linear search in which the first match wins.
    for (const ColumnPtr& column : m_columns)
        if (column->FieldNumber() == fieldNumber) return column;
    return nullptr;
}

}  // namespace hotzone
