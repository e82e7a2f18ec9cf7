#pragma once
// The one streaming pass over the institution file that fills every pick list in place:
// clsSaxHandlerSL writes each row's description and key into its list's own arrays;
// clsSaxErrHandlerSL logs the reader's complaints with their place in the file.
#include "components/ArrayUtils/modArrayUtils.h"
#include "platform/xml/StreamReader.h"

#include <QString>
#include <memory>

class clsSearchList;
class clsSearchLists;

class clsSaxHandlerSL : public xml::ContentHandler {
public:
    void Init(clsSearchLists& objLists) { m_lists = &objLists; }
    void SetCurrentSearchList(const QString& sTree);

    void startElement(const QString& namespaceUri, const QString& localName, const QString& qName,
                      const QList<xml::Attribute>& attributes) override;
    void endElement(const QString& namespaceUri, const QString& localName, const QString& qName) override;
    void characters(const QString& text) override;

    static QString RemoveWhiteSpace(const QString& sText);

private:
    void AssignStringArrayPointers(const clsSearchList& objList);
    void ReturnArrayPointers();
    void appendAt(const modArrayUtils::ArrayVar<QString>& target, const QString& text);

    clsSearchLists* m_lists = nullptr;
    modArrayUtils::ArrayVar<QString> m_descriptionTarget, m_keyTarget;
    QString m_treeName, m_rowName, m_descriptionName, m_keyName;
    bool m_inPickList = false;
    qint32 m_rowIndex = -1;
    bool m_inDescription = false, m_inKey = false;
};

class clsSaxErrHandlerSL : public xml::ErrorHandler {
public:
    void error(const xml::Locator& locator, const QString& message, qint32 code) override;
    void fatalError(const xml::Locator& locator, const QString& message, qint32 code) override;
    void ignorableWarning(const xml::Locator& locator, const QString& message, qint32 code) override;
};
