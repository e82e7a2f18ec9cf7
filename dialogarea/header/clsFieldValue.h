#pragma once
// clsFieldValue: the value of one header field. It holds references to the field's
// fieldValuePair elements in the header state document, one per form of its text, and
// changes them in place with the first value kept, so a reset brings it back.
#include "shared/enums/HeaderFieldEnums.h"
#include "clsFieldValStrings.h"
#include "platform/runtime/Collection.h"
#include "platform/xml/Dom.h"

#include <QString>
#include <memory>

namespace header {
class CurrentHeaderLink;
}

class clsFieldValue {
public:
    // The current-header functions an effective change calls (none: nothing is marked).
    explicit clsFieldValue(header::CurrentHeaderLink* currentHeader = nullptr) : m_currentHeader(currentHeader) {}

    const rt::Collection<xml::Node>* ValuePairNodes() const;
    void InitKey(const QString& sKey);
    void InitValue(xml::Node objValuePair, FieldValueType eType);
    void Clear() { m_valuePairNodes.Clear(); }
    FieldValueType UploadValueType() const { return m_uploadValueType; }
    void setUploadValueType(FieldValueType eType) { m_uploadValueType = eType; }
    FieldValueType DisplayValueType() const { return m_displayValueType; }
    void setDisplayValueType(FieldValueType eType) { m_displayValueType = eType; }
    qint16 fieldTypeID() const { return m_fieldTypeID; }
    void setFieldTypeID(qint16 nID) { m_fieldTypeID = nID; }
    std::unique_ptr<clsFieldValStrings> FieldValueStrings();
    QString UploadValue();
    QString DisplayValue();
    void ClearChangeFlags();
    void Reset(bool bMarkAsChanged);
    void UpdateFieldValue(const QString& sValue, FieldValueType eType);
    bool Changed();
    void setChanged(bool bChanged);
    QString SpecifiedValue(FieldValueType eType) { return ValuePairValue(eType); }
    xml::Node Node(FieldValueType eType) const;

private:
    xml::Node NewValuePair(const QString& sValue, FieldValueType eSubType);
    QString ValuePairValue(FieldValueType eType);
    void ClearChangeFlag(const xml::Node& objNode);
    void ResetNode(const xml::Node& objNode, bool bMarkAsChanged);
    void ResetKeyValue(const xml::Node& objNode);
    bool holds(FieldValueType eType) const;

    rt::Collection<xml::Node> m_valuePairNodes;
    qint16 m_fieldTypeID = 0;
    FieldValueType m_displayValueType = FieldValueType::Default;
    FieldValueType m_uploadValueType = FieldValueType::Default;
    header::CurrentHeaderLink* m_currentHeader;
};
