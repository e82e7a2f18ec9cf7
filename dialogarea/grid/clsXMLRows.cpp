/*
 * Steps through a list of XML row nodes and turns each into a collection of field values. Init or
 * setRowNodes supplies the list, and NextRow moves the position on before handing the current node
 * to the builder for the row type. The list must be set before counting, walking or resetting, or
 * an error is raised.
 */
#include "clsXMLRows.h"

#include "platform/runtime/Convert.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/trace/Procedure.h"

using trace::Procedure;

namespace grid {

// A missing node, an empty one and a failed selection all give the same empty text, so callers
// cannot tell them apart.
QString ChildNodeText(const xml::Node& node, const QString& name) {
    try {
        const xml::Node child = node.selectSingleNode(name);
        return child.isNull() ? QString() : child.text();
    } catch (...) {
        return {};
    }
}

void clsXMLRows::Init(const clsXMLDocument& objXML, const QString& sRowPath) {
    Procedure proc(QStringLiteral("clsXMLRows.Init"));
    proc.inner([&] {
        proc.step();
        m_rows = objXML.RetrieveNodeList(sRowPath);
        m_next = 0;
        m_current = xml::Node();
    });
}

const xml::NodeList& clsXMLRows::rows() const {
    if (!m_rows) rt::raise(rt::err::ObjectNotSet);
    return *m_rows;
}

qint32 clsXMLRows::Count() const {
    Procedure proc(QStringLiteral("clsXMLRows.Count"));
    return proc.inner([&] { return rows().length(); });
}

const xml::NodeList& clsXMLRows::RowNodes() const {
    Procedure proc(QStringLiteral("clsXMLRows.RowNodes"));
    // The lambda returns a pointer because its deduced return type would otherwise copy the list,
    // and the reference would then outlive that copy.
    return *proc.inner([&] { return &rows(); });
}

void clsXMLRows::setRowNodes(xml::NodeList nodes) {
    m_rows = std::move(nodes);
    m_next = 0;
}

void clsXMLRows::Reset() {
    Procedure proc(QStringLiteral("clsXMLRows.Reset"));
    proc.inner([&] {
        // Called for its check alone: it raises the error when no list is set.
        rows();
        m_next = 0;
    });
}

std::optional<FieldCollection> clsXMLRows::NextRow() {
    Procedure proc(QStringLiteral("clsXMLRows.NextRow"));
    return proc.inner([&]() -> std::optional<FieldCollection> {
        proc.step();
        m_current = rows().item(m_next);
        // The position stays put at the end of the list, so further calls keep giving no row.
        if (!m_current.isNull()) ++m_next;
        proc.step();
        switch (m_rowType) {
        case 0:
        case 1: return AddendumFieldCollection();
        case 2: return HeaderGridFieldCollection();
        default: return std::nullopt;
        }
    });
}

std::optional<FieldCollection> clsXMLRows::HeaderGridFieldCollection() const {
    Procedure proc(QStringLiteral("clsXMLRows.HeaderGridFieldCollection"));
    return proc.inner([&]() -> std::optional<FieldCollection> {
        if (m_current.isNull()) return std::nullopt;
        FieldCollection fields;
        for (const xml::Node& pair : m_current.selectNodes(QStringLiteral("fieldValuePair"))) {
            proc.step();
            const QString fieldType = ChildNodeText(pair, QStringLiteral("fieldTypeID"));
            // A pair without a field type has no column to go to and is skipped.
            if (fieldType.isEmpty()) continue;
            const QString subType = ChildNodeText(pair, QStringLiteral("ccSubFieldType"));
            clsValueToColumnIndex item;
            item.Index1 = rt::CLng(fieldType);
            item.SubType = subType.isEmpty() ? 0 : rt::CLng(subType);
            // Sub-type "2" gives SubType 2 and Index2 1. Sub-type "1" and no sub-type both give
            // Index2 0, so SubType is what separates them.
            item.Index2 = subType.isEmpty() ? 0 : item.SubType - 1;
            item.Value = ChildNodeText(pair, QStringLiteral("value"));
            proc.step();
            fields.Add(item, fieldType + QLatin1Char('_') + subType);
        }
        return fields;
    });
}

// Items follow the order of the names and carry no field type, their indexes staying 0. A name
// that selects nothing still gets an item, with an empty value.
std::optional<FieldCollection> clsXMLRows::AddendumFieldCollection() const {
    Procedure proc(QStringLiteral("clsXMLRows.AddendumFieldCollection"));
    return proc.inner([&]() -> std::optional<FieldCollection> {
        if (m_current.isNull()) return std::nullopt;
        FieldCollection fields;
        for (const QString& name : m_names) {
            proc.step();
            clsValueToColumnIndex item;
            item.Value = ChildNodeText(m_current, name);
            fields.Add(item, name);
        }
        return fields;
    });
}

}  // namespace grid
