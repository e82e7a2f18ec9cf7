#pragma once
// clsUploadErrors: an errors log condensed to one error element per distinct error (by
// component, module, member, line number and description), its count raised by one per
// repeat, as the indented text that travels as the errors upload's errorData.
#include "platform/xml/Dom.h"

#include <QString>
#include <memory>
#include <vector>

class clsXMLDocument;

namespace logshipper {

class clsUploadErrors {
public:
    clsUploadErrors();
    ~clsUploadErrors();
    // A missing log is logged and leaves the object empty; one that does not parse fails.
    void Init(const QString& sErrorLog);
    // The condensed document, or empty when it holds no error.
    QString ErrorsXML() const;

    // The key of one error element (public for the upload's tests of the key rules).
    static QString ErrorNodeKey(const xml::Node& objNode);

private:
    void CreateRefinedErrorXML();
    void CreateUniqueErrorsCollection();
    static void IncrementCount(xml::Node objNode);
    static QString ChildNodeText(const xml::Node& objNode, const QString& sChild, bool bNumeric);

    std::unique_ptr<clsXMLDocument> m_errors;
    std::unique_ptr<clsXMLDocument> m_refined;
    std::vector<xml::Node> m_distinct;
};

}  // namespace logshipper
