#pragma once
// The institution's header-choice rules, in file order: the first rule whose tests all
// match a dictation's header state names its header, else the last rule does.
#include "platform/runtime/Collection.h"
#include "platform/xml/Dom.h"

#include <QString>
#include <memory>
#include <vector>

class clsHeaderState;
class clsSearchList;
class clsSearchLists;

class clsUsageTest {
public:
    void Initialize(qint16 nFieldTypeID, qint16 nOperator, const QString& sValue);
    qint16 getFieldTypeID() const { return m_fieldTypeID; }
    qint16 getOperator() const { return m_operator; }
    bool Match(const QString& sValue) const { return sValue == m_value; }

private:
    qint16 m_fieldTypeID = 0;
    qint16 m_operator = 0;
    QString m_value;
};

class clsUsageElement {
public:
    // The pick lists turn a field's stored description into its key (none: no lists).
    explicit clsUsageElement(const clsSearchLists* lists) : m_lists(lists) {}
    void Init(const xml::Node& objUsageElement);
    bool Match(clsHeaderState& objHeaderState) const;
    qint16 getHeaderID() const { return m_headerID; }

private:
    std::vector<qint16> getFieldsToTest() const;
    std::vector<qint16> getFieldOperators(const std::vector<qint16>& fields) const;
    static bool integerCollectionContains(const std::vector<qint16>& values, qint16 value);
    QString lookupDictationValue(clsHeaderState& objHeaderState, qint16 nFieldTypeID) const;
    std::shared_ptr<clsSearchList> getAssociatedSearchList(qint16 nFieldTypeID) const;

    const clsSearchLists* m_lists;
    qint16 m_headerID = 0;
    rt::Collection<clsUsageTest> m_tests;
};

class clsHeaderUsageMap {
public:
    explicit clsHeaderUsageMap(const clsSearchLists* lists = nullptr) : m_lists(lists) {}
    void Initialize(const QString& sPath);
    qint16 getHeaderID(clsHeaderState& objHeaderState);

private:
    const clsSearchLists* m_lists;
    rt::Collection<std::shared_ptr<clsUsageElement>> m_elements;
};
