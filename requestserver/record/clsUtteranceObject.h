#pragma once
// The record of one dictation: every stored property is a child element of the record's
// property element (a Row, or the WorkQueueItem of a server answer) in an XML document the
// record owns.
#include "platform/xml/Dom.h"
#include "requestserver/process/ServerContext.h"

#include <QString>

namespace ReqServer {

class clsUtteranceObject : public InServer {
public:
    clsUtteranceObject();
    ~clsUtteranceObject();

    QString ErrorString() const;
    void SetErrorString(const QString& value);
    QString ListViewKey() const;
    QString Status() const;
    // The number when the element reads as one, else 0.
    qint32 UtteranceID() const;
    void SetUtteranceID(qint32 value);
    const QString& ID() const { return m_sID; }
    void SetID(const QString& value) { m_sID = value; }
    QString OriginalStatus() const;
    const QString& ConfigFile() const { return m_sConfigFile; }
    void SetConfigFile(const QString& value);
    // Rewrites the record file whole: "<Row>", the stored properties, "</Row>". A record
    // saved without a download time gets the current one.
    void WriteObjectToConfigFile(const QString& sConfigFile);
    const QString& DownloadPath() const { return m_sDownloadPath; }
    // Fills the store from one dictation's server XML; raises when it does not parse or
    // holds no Row or InfoResponse/WorkQueueItem.
    void LoadRetrievedXML(const QString& sXML);
    void SetDatabaseURL(const QString& value);
    QString DatabaseURL() const;
    QString MachineID() const;
    void SetMachineID(const QString& value);
    void SetLogin(const QString& value);
    QString Login() const;
    // "0" when the element is empty.
    QString DocumentVersion() const;

private:
    QString sfnRetrievePropertyValue(const QString& name) const;
    void AssignPropertyValue(const QString& name, const QString& value);
    void SetupRowNodeFromScratch();
    void InitializeUnretrievedProperties();
    void WriteNodeListToFile(QString& file, const xml::NodeList& nodes, qint32 indent);

    qint32 m_lInstance;
    QString m_sID;
    QString m_sConfigFile;
    QString m_sHeaderFile;
    QString m_sFooterFile;
    QString m_sDownloadPath;
    xml::Document m_objXMLDoc;
    xml::Node m_objRowNode;
};

}  // namespace ReqServer
