#pragma once
// clsResponseParser: turns a server answer into the one text a tool shows or logs as the
// reason of a failure: the ErrorResponse's ErrorMessage when there is one, else the whole
// XML document laid out as indented text, else the raw text.
#include <QString>
#include <memory>

class clsXMLDocument;

namespace toolkit {

class clsResponseParser {
public:
    clsResponseParser();
    ~clsResponseParser();

    // The answer stored in a file. Raises only when the file cannot be read at all.
    void ParseFile(const QString& sFileName);
    // The answer held in a text.
    void ParseString(const QString& sXML);
    // The text of the last parse; empty until one sets it.
    const QString& DisplayedResponse() const { return m_displayedResponse; }

private:
    void ParseXML();
    void ReadUnparsedResponse(const QString& sFileName);

    std::unique_ptr<clsXMLDocument> m_document;
    QString m_displayedResponse;
};

}  // namespace toolkit
