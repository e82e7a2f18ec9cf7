// A grid column's definition from its column node, its links to the grid and its fields,
// and its multi-selection value objects.
#include "clsHeaderGridCol.h"

#include "clsHeaderGrid.h"

#include "dialogarea/inputcontrols/IInputControlImpl.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "shared/editorutil/modXMLUtilities.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using modAppTrace::GlobalTrace;
using modXMLUtilities::BoolFromYNNode;
using modXMLUtilities::ChildNodeValue;
using trace::Procedure;

namespace headergrid {

// Reads the types first, then the flags, as the last two steps depend on them: the row identifier
// flag decides whether a region is made, and that flag or the GUI type whether value objects are.
// A conversion error leaves the column partly filled. For a row identifier, SetParent must have
// run before, or ParentInstance raises error 91.
void clsHeaderGridCol::Init(const xml::Node& objColumnNode, qint32 lColumnNumber) {
    Procedure proc(QStringLiteral("clsHeaderGridCol.Init"));
    proc.inner([&] {
        auto number = [&](const char* name) { return rt::CInt(ChildNodeValue(objColumnNode, QString::fromLatin1(name))); };
        proc.step();
        m_sLabel = ChildNodeValue(objColumnNode, QStringLiteral("label"));
        m_iFieldTypeID = number("fieldTypeID");
        m_eGuiType = number("guiTypeID");
        m_eDataType = number("dataTypeID");
        proc.step();
        // The last argument is the value for an absent node: a column node without these flags is
        // visible and editable, identifies no row and stays shown in the embedded search.
        m_bIsEditable = BoolFromYNNode(objColumnNode, QStringLiteral("isEditable"), true);
        m_bIsVisible = BoolFromYNNode(objColumnNode, QStringLiteral("isVisible"), true);
        m_bIsRowIdentifier = BoolFromYNNode(objColumnNode, QStringLiteral("isRowIdentifier"), false);
        m_eCCSubFieldType = number("ccSubFieldType");
        m_bHideInEmbeddedSearch = BoolFromYNNode(objColumnNode, QStringLiteral("hideInEmbeddedSearch"), false);
        m_lGridColumnNumber = lColumnNumber;
        proc.step();
        if (m_bIsRowIdentifier) {
            GlobalTrace(proc.source(), QStringLiteral("Creating RowIdentifier region for column %1").arg(lColumnNumber));
            m_objMappedRegion = ParentInstance().NewRowIdentifierRegion(objColumnNode);
        }
        proc.step();
        if (IsMultiValueRegion()) CreateMultiSelectObjects();
    });
}

// Contact lists get one value object for each of the types 1, 2 and 3, other multi-value columns a
// single one of type 0. The key is the type as decimal text, as MultiSelectObject looks it up. A
// repeated call replaces the earlier objects, so pointers handed out before no longer hold.
void clsHeaderGridCol::CreateMultiSelectObjects() {
    Procedure proc(QStringLiteral("clsHeaderGridCol.CreateMultiSelectObjects"));
    proc.inner([&] {
        m_colMultiSelectObjects = std::make_unique<rt::Collection<std::shared_ptr<clsMultiSelectFieldVal>>>();
        const std::vector<qint32> types = m_eGuiType == gui::ContactList ? std::vector<qint32>{1, 2, 3} : std::vector<qint32>{0};
        for (qint32 type : types) {
            proc.step();
            auto value = std::make_shared<clsMultiSelectFieldVal>();
            value->setValueType(FieldValueType(type));
            GlobalTrace(proc.source(), QStringLiteral("Adding %1 object.").arg(type));
            m_colMultiSelectObjects->Add(value, QString::number(type));
        }
    });
}

clsMultiSelectFieldVal* clsHeaderGridCol::MultiSelectObject(qint32 lValueType) {
    const QString key = QString::number(lValueType);
    // Single-value columns have no collection at all, hence the null test before the key test.
    if (!m_colMultiSelectObjects || !m_colMultiSelectObjects->Contains(key)) return nullptr;
    return m_colMultiSelectObjects->Item(key).get();
}

GridForm& clsHeaderGridCol::ParentInstance() const {
    if (!m_parentGrid) rt::raise(rt::err::ObjectNotSet);
    return m_parentGrid->ParentInstance();
}

// Made on first use, so callers needn't test for null. The entries are plain pointers that own
// nothing, and the reference ends with TearDown.
clsHeaderGridCol::SubTypeCols& clsHeaderGridCol::AssociatedSubTypeCols() {
    if (!m_colAssociatedSubTypeCols) m_colAssociatedSubTypeCols = std::make_unique<SubTypeCols>();
    return *m_colAssociatedSubTypeCols;
}

// Listening ends before the hub and the control are released. A second call finds nothing left to
// release.
void clsHeaderGridCol::TearDown() {
    m_parentGrid = nullptr;
    m_colAssociatedSubTypeCols.reset();
    m_hubSubscriptions.clear();
    m_objInputControlImplementation.reset();
    // Only the grid holds its cells' controls: the column that made one lets go of its
    // platform controls here.
    if (m_objInputControl && m_bOwnsInputControl) m_objInputControl->TearDown();
    m_objInputControl.reset();
    m_bOwnsInputControl = m_bSharedInputControl = false;
    m_colMultiSelectObjects.reset();
}

}  // namespace headergrid
