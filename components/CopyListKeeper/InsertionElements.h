#pragma once
// A contact rule such as "{lastName}, {firstName}" parsed into literal pieces and fields,
// and turned into a template: a parts array with every literal in its slot and an index
// of the field slots, so a contact's text is its field values written into their slots
// and the parts joined.
#include "components/ArrayUtils/modArrayUtils.h"
#include "platform/com/Object.h"

#include <QString>
#include <memory>
#include <vector>

enum class INSERTION_TYPE : qint32 {
    itString = 0,
    itNodeList = 1,
};

// One field slot of a template.
struct udtIndex {
    qint32 NodeIndex = 0;
    QString NodeName;
    qint32 Position = 0;
};

class clsInsertionElement : public com::Object {
public:
    INSERTION_TYPE InsertionType() const { return m_type; }
    void setInsertionType(INSERTION_TYPE value) { m_type = value; }
    const QString& StringVal() const { return m_text; }
    void setStringVal(const QString& value) { m_text = value; }
    qint32 NodeIndex() const { return m_column; }
    void setNodeIndex(qint32 value) { m_column = value; }
    const QString& NodeName() const { return m_name; }
    void setNodeName(const QString& value) { m_name = value; }

private:
    qint32 m_column = 0;
    INSERTION_TYPE m_type = INSERTION_TYPE::itString;
    QString m_text;
    QString m_name;
};

class clsInsertionElements : public com::Object {
public:
    using Element = std::shared_ptr<clsInsertionElement>;

    Element Add(const Element& objInsertionElement);
    qint32 Count() const { return qint32(m_elements.size()); }
    // 1-based, as the collection always was.
    Element Item(qint32 Index) const;
    auto begin() const { return m_elements.begin(); }
    auto end() const { return m_elements.end(); }

    void CreateInsertionArrays();
    const modArrayUtils::ArrayVar<QString>& ppConcatenationArray() const { return m_parts; }
    const modArrayUtils::ArrayVar<udtIndex>& ppNodeIndexes() const { return m_fields; }
    std::vector<QString> ConcatenationArray() const;
    std::vector<udtIndex> NodeIndexes() const;

private:
    modArrayUtils::ArrayVar<udtIndex> m_fields = std::make_shared<std::vector<udtIndex>>();
    std::vector<Element> m_elements;
    qint32 m_fieldCount = 0;
    modArrayUtils::ArrayVar<QString> m_parts = std::make_shared<std::vector<QString>>();
};
