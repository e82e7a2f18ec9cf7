#pragma once
// clsXMLRows walks the row elements of an XML document and gives each row as a keyed
// collection of field values. Row type 2: `fieldValuePair` children, one item per pair keyed
// by its field type, "_" and its sub-type text ("11_", "50_2"). Row types 0 and 1: one item
// per name of RowFieldNodeNames (its Value the text of the first node the name selects),
// keyed by the name. Any other row type gives no collection, yet the walk advances. Keys
// compare without regard to case.
#include "clsFlexGridCol.h"

#include "platform/runtime/Collection.h"
#include "platform/xml/Dom.h"

#include <QStringList>
#include <optional>

class clsXMLDocument;

namespace grid {

using FieldCollection = rt::Collection<clsValueToColumnIndex>;

class clsXMLRows {
public:
    // Selects the rows by an XPath relative to the document; the walk starts before the first.
    void Init(const clsXMLDocument& objXML, const QString& sRowPath);
    qint32 RowType() const { return m_rowType; }
    void setRowType(qint32 lRowType) { m_rowType = lRowType; }
    // Error 91 before Init.
    qint32 Count() const;
    const QStringList& RowFieldNodeNames() const { return m_names; }
    void setRowFieldNodeNames(const QStringList& names) { m_names = names; }
    xml::Node CurrentRowNode() const { return m_current; }
    // None once the rows are exhausted (and for an unknown row type).
    std::optional<FieldCollection> NextRow();
    // The next NextRow gives the first row again.
    void Reset();
    void AddColName(const QString& sName) { m_names.append(sName); }
    // For indexed access after the rows have been moved elsewhere.
    const xml::NodeList& RowNodes() const;
    void setRowNodes(xml::NodeList nodes);

private:
    std::optional<FieldCollection> HeaderGridFieldCollection() const;
    std::optional<FieldCollection> AddendumFieldCollection() const;
    const xml::NodeList& rows() const;

    qint32 m_rowType = 0;
    QStringList m_names;
    std::optional<xml::NodeList> m_rows;
    qint32 m_next = 0;
    xml::Node m_current;
};

// The text of the first node a path selects under a node; the empty text when it selects
// nothing or the selection fails. The grid reads a row's flags with it too.
QString ChildNodeText(const xml::Node& node, const QString& name);

}  // namespace grid
