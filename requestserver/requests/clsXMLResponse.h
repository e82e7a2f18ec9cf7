#pragma once
// One XML answer of the server with its kind, a filled mark and its error text; a plain
// holder: setting one property changes no other.
#include <QString>
#include <QtGlobal>

namespace ReqServer {

enum class eXMLResponseType : qint32 {
    ContactListChanges = 0,
};

class clsXMLResponse {
public:
    const QString& XMLResponse() const { return m_XMLResponse; }
    void SetXMLResponse(const QString& value) { m_XMLResponse = value; }
    eXMLResponseType ResponseType() const { return m_ResponseType; }
    void SetResponseType(eXMLResponseType value) { m_ResponseType = value; }
    bool Filled() const { return m_Filled; }
    void SetFilled(bool value) { m_Filled = value; }
    const QString& ErrorMessage() const { return m_ErrorMessage; }
    void SetErrorMessage(const QString& value) { m_ErrorMessage = value; }

private:
    QString m_XMLResponse;
    eXMLResponseType m_ResponseType = eXMLResponseType::ContactListChanges;
    bool m_Filled = false;
    QString m_ErrorMessage;
};

}  // namespace ReqServer
