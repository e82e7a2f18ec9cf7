#pragma once
// clsFieldValString, one typed text, and clsFieldValStrings, typed texts keyed by their
// type: the form in which input controls hand a field its new value.
#include "platform/runtime/Collection.h"
#include "shared/enums/HeaderFieldEnums.h"

#include <QString>
#include <memory>

class clsFieldValString {
public:
    void Init(const QString& sValue, FieldValueType eType) {
        m_value = sValue;
        m_type = eType;
    }
    QString Value() const { return m_value; }
    void setValue(const QString& sValue) { m_value = sValue; }
    FieldValueType ValueType() const { return m_type; }
    void setValueType(FieldValueType eType) { m_type = eType; }

private:
    QString m_value;
    FieldValueType m_type = FieldValueType::Default;
};

class clsFieldValStrings {
public:
    // A second string of a type already held raises the duplicate-key error.
    std::shared_ptr<clsFieldValString> Add(const QString& sValue, FieldValueType eType);
    qint32 Count() const { return m_strings.Count(); }
    std::shared_ptr<clsFieldValString> item(const rt::CollectionIndex& index) const { return m_strings.Item(index); }
    void Remove(const rt::CollectionIndex& index) { m_strings.Remove(index); }
    auto begin() const { return m_strings.begin(); }
    auto end() const { return m_strings.end(); }

private:
    rt::Collection<std::shared_ptr<clsFieldValString>> m_strings;
};
