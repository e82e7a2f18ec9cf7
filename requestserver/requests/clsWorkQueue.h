#pragma once
// The work-queue query of a request (location, locked flag, number of dictations, mode,
// download flags) with the server's work-list answer, which ExtractXML turns into
// dictation records.
#include "requestserver/record/clsUtterances.h"

#include <optional>

namespace ReqServer {

class clsWorkQueue : public InServer {
public:
    clsWorkQueue();

    qint16 RetrieveLocked() const { return m_nRetrieveLocked; }
    void SetRetrieveLocked(qint16 value) { m_nRetrieveLocked = value; }
    qint16 RetrieveLocation() const { return m_nRetrieveLocation; }
    void SetRetrieveLocation(qint16 value) { m_nRetrieveLocation = value; }
    qint16 NumToRetrieve() const { return m_nNumToRetrieve; }
    void SetNumToRetrieve(qint16 value) { m_nNumToRetrieve = value; }
    // Empties the answer and resets the three query fields; a value given is converted to
    // a 16-bit integer (halves to even, True is -1).
    void ReInitialize(std::optional<double> nNumToRetrieve = std::nullopt, std::optional<bool> bLocked = std::nullopt,
                      std::optional<double> nRetrieveLocation = std::nullopt);
    // Appends one record per valid row of the answer, named Local_<id>.cfg in DownloadPath.
    void ExtractXML(const std::shared_ptr<clsUtterances>& colUtteranceObjects);
    const QString& XMLResponse() const { return m_sXMLResponse; }
    void SetXMLResponse(const QString& value) { m_sXMLResponse = value; }
    const QString& DownloadPath() const { return m_sDownloadPath; }
    void SetDownloadPath(const QString& value) { m_sDownloadPath = value; }
    const QString& DatabaseURL() const { return m_sDatabaseURL; }
    void SetDatabaseURL(const QString& value) { m_sDatabaseURL = value; }
    const QString& Transcriptionist() const { return m_sTranscriptionist; }
    void SetTranscriptionist(const QString& value) { m_sTranscriptionist = value; }
    const QString& MachineID() const { return m_sMachineID; }
    void SetMachineID(const QString& value) { m_sMachineID = value; }
    qint16 WorkQueueMode() const { return m_nWorkQueueMode; }
    void SetWorkQueueMode(qint16 value) { m_nWorkQueueMode = value; }
    qint32 HighPriorityLevelRequired() const { return m_lHighPriorityLevelRequired; }
    void SetHighPriorityLevelRequired(qint32 value) { m_lHighPriorityLevelRequired = value; }
    bool GridDownload() const { return m_bGridDownload; }
    void SetGridDownload(bool value) { m_bGridDownload = value; }
    qint16 MaxRows() const { return m_nMaxRows; }
    void SetMaxRows(qint16 value) { m_nMaxRows = value; }

private:
    void extractRow(const std::shared_ptr<clsUtterances>& colUtteranceObjects, const xml::Node& row, qint32 i);

    qint16 m_nRetrieveLocked = 0;
    qint16 m_nRetrieveLocation = -1;
    qint16 m_nNumToRetrieve = -1;
    QString m_sXMLResponse;
    QString m_sDownloadPath;
    QString m_sDatabaseURL;
    QString m_sTranscriptionist;
    QString m_sMachineID;
    qint16 m_nWorkQueueMode = 0;
    bool m_bGridDownload = false;
    qint32 m_lHighPriorityLevelRequired = 0;
    qint16 m_nMaxRows = 1500;
};

}  // namespace ReqServer
