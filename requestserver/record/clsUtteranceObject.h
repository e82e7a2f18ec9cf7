#pragma once
// The record of one dictation: every stored property is a child element of the record's
// property element (a Row, or the WorkQueueItem of a server answer) in an XML document the
// record owns. A property change stays in memory until the record is written to its file
// (Local_<id>.cfg), except for the members that say they save at once.
#include "clsRadiologyOrders.h"
#include "platform/xml/Dom.h"
#include "requestserver/process/ServerContext.h"
#include "shared/enums/RecordEnums.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <utility>

namespace ReqServer {

class clsUtteranceObject : public InServer {
public:
    clsUtteranceObject();
    ~clsUtteranceObject();
    clsUtteranceObject(const clsUtteranceObject&) = delete;
    clsUtteranceObject& operator=(const clsUtteranceObject&) = delete;

    // Status members.
    QString ErrorString() const { return text("ErrorString"); }
    void SetErrorString(const QString& value) { setText("ErrorString", value); }
    // The client library ends a dictation's error with the key the request server files it
    // by: " documentversion=" and the version. Where that key starts (its blank) and where
    // the version does; -1 for both without one.
    static std::pair<qsizetype, qsizetype> VersionKeyOf(const QString& error);
    // The error as she reads it, and as the record keeps it once filed: without that key.
    static QString WithoutVersionKey(const QString& error);
    QString ListViewKey() const { return text("ListViewKey"); }
    void SetListViewKey(const QString& value) { setText("ListViewKey", value); }
    QString Status() const { return text("queueStatus"); }
    void SetStatus(const QString& value) { setText("queueStatus", value); }

    // Identity: the number when the element reads as one, else 0.
    qint32 UtteranceID() const;
    void SetUtteranceID(qint32 value) { setText("utteranceID", QString::number(value)); }
    qint32 locationID() const;
    void SetlocationID(qint32 value) { setText("locationID", QString::number(value)); }
    const QString& ID() const { return m_sID; }
    void SetID(const QString& value) { m_sID = value; }

    QString OriginalStatus() const { return text("OriginalStatus"); }
    void SetOriginalStatus(const QString& value) { setText("OriginalStatus", value); }
    // Memory only: the request action during which ErrorString was reported.
    QVariant ErrorAction() const { return m_lErrorAction; }
    void SetErrorAction(const QVariant& value);

    // Summary fields.
    QString Specialty() const { return text("specialtyName"); }
    void SetSpecialty(const QString& value) { setText("specialtyName", value); }
    QString Speaker() const { return text("speakerCode"); }
    void SetSpeaker(const QString& value) { setText("speakerCode", value); }
    QString SpeakerName() const { return text("speakerName"); }
    void SetSpeakerName(const QString& value) { setText("speakerName", value); }
    QString Patient() const { return text("medicalRecordNumber"); }
    void SetPatient(const QString& value) { setText("medicalRecordNumber", value); }
    QString Worktype() const { return text("workType"); }
    void SetWorktype(const QString& value) { setText("workType", value); }
    QString DictationTime() const { return text("dictationDate"); }
    void SetDictationTime(const QString& value) { setText("dictationDate", value); }
    QString Duration() const { return text("duration"); }
    void SetDuration(const QString& value) { setText("duration", value); }
    QString Institution() const { return text("institutionName"); }
    void SetInstitution(const QString& value) { setText("institutionName", value); }
    // An UTTERANCE_TYPE; a missing or non-numeric element is a conversion error (box, empty value).
    QVariant UtteranceType() const;
    void SetUtteranceType(const QVariant& value);
    QString Priority() const { return text("priority"); }
    void SetPriority(const QString& value) { setText("priority", value); }
    QString DownloadTime() const { return text("DownloadTime"); }
    void SetDownloadTime(const QString& value) { setText("DownloadTime", value); }

    QVariant Notes() const { return text("Notes"); }
    void SetNotes(const QVariant& value) { setText("Notes", value.toString()); }

    bool LoadedDuringThisSession() const { return m_bLoadedDuringThisSession; }
    void SetLoadedDuringThisSession(bool value) { m_bLoadedDuringThisSession = value; }
    const QString& ConfigFile() const { return m_sConfigFile; }
    // Also names the header and footer files beside it (unless the path is blank).
    void SetConfigFile(const QString& value);
    // Rebuilds the store from the file. A missing or broken file is logged and replaced by
    // a record holding only the number its name gives.
    void ReadConfigFileToObject(const QString& sConfigFile);
    // Replaces the file whole (temporary file, then rename): "<Row>", the stored
    // properties, "</Row>". A record saved without a download time gets the current one.
    void WriteObjectToConfigFile(const QString& sConfigFile);
    void WriteLastError(const QString& sMessage);

    // Saves at once.
    void UpdateStatusCode(UTTERANCE_STATUS_CODE eCode);
    UTTERANCE_STATUS_CODE StatusCode() const;
    void SetStatusCode(UTTERANCE_STATUS_CODE value);
    bool UploadPendingWithNoError() const;
    bool UploadPending() const;
    const QString& DownloadPath() const { return m_sDownloadPath; }
    void SetDownloadPath(const QString& value) { m_sDownloadPath = value; }
    UTTERANCE_STATUS_CODE InitialStatusCode() const;
    void SetInitialStatusCode(UTTERANCE_STATUS_CODE value);
    // -1 when nothing of the current request completed (or the element does not read).
    qint16 LastActionCompleted() const;
    void SetLastActionCompleted(qint16 value) { setText("LastActionCompleted", QString::number(value)); }
    void ClearErrors();
    bool ScheduledForReload() const { return m_bScheduledForReload; }
    void SetScheduledForReload(bool value) { m_bScheduledForReload = value; }

    // Fills the store from one dictation's server XML; raises when it does not parse or
    // holds no Row or InfoResponse/WorkQueueItem.
    void LoadRetrievedXML(const QString& sXML);

    // Access by element name: "duration" reads as minutes:seconds, "documentVersion" as
    // DocumentVersion, "GMTDueDate" as LocalDueDate.
    void SetProperty(const QString& sPropertyName, const QString& sValue);
    QString GetProperty(const QString& sPropertyName) const;
    QString CurrentXMLDisplay() const;
    QVariant CurrentPropertyDisplay() const;

    // Demographic and work fields.
    void SetDatabaseURL(const QString& value) { setText("DatabaseURL", value); }
    QString DatabaseURL() const { return text("DatabaseURL"); }
    void SetsignatureDate(const QString& value) { setText("signatureDate", value); }
    QString signatureDate() const { return text("signatureDate"); }
    void SetspeakerID(const QString& value) { setText("speakerID", value); }
    QString speakerID() const { return text("speakerID"); }
    void SetPatientName(const QString& value) { setText("patientName", value); }
    QString PatientName() const { return text("patientName"); }
    void SetpatientID(const QString& value) { setText("patientID", value); }
    QString patientID() const { return text("patientID"); }
    void SetmedicalRecordNumber(const QString& value) { setText("medicalRecordNumber", value); }
    QString medicalRecordNumber() const { return text("medicalRecordNumber"); }
    void SetworkStatusID(const QString& value) { setText("workStatusID", value); }
    QString workStatusID() const { return text("workStatusID"); }
    void SetstatusStart(const QString& value) { setText("statusStart", value); }
    QString statusStart() const { return text("statusStart"); }
    void SetconfirmationNumber(const QString& value) { setText("confirmationNumber", value); }
    QString confirmationNumber() const { return text("confirmationNumber"); }
    void SetworkTypeID(const QString& value) { setText("workTypeID", value); }
    QString workTypeID() const { return text("workTypeID"); }
    void SettranscriptionistName(const QString& value) { setText("transcriptionistName", value); }
    QString transcriptionistName() const { return text("transcriptionistName"); }
    void SettranscriptionEnd(const QString& value) { setText("transcriptionEnd", value); }
    QString transcriptionEnd() const { return text("transcriptionEnd"); }
    void SettranscriptionistID(const QString& value) { setText("transcriptionistID", value); }
    QString transcriptionistID() const { return text("transcriptionistID"); }
    void SetvisitCode(const QString& value) { setText("visitCode", value); }
    QString visitCode() const { return text("visitCode"); }
    void SetInstitutionID(const QString& value) { setText("institutionID", value); }
    QString InstitutionID() const { return text("institutionID"); }
    void SetspecialtyID(const QString& value) { setText("specialtyID", value); }
    QString specialtyID() const { return text("specialtyID"); }
    void SetspecialtyName(const QString& value) { setText("specialtyName", value); }
    QString specialtyName() const { return text("specialtyName"); }
    void SetprocedureDate(const QString& value) { setText("procedureDate", value); }
    QString procedureDate() const { return text("procedureDate"); }

    // Copy-to person lists; the changes save at once.
    void AddPersonListEntry(const QString& sInsertionString, const QString& sLongDisplayString,
                            const QString& sShortDisplayString, qint16 nPersonType);
    // The newest of the record's list, the header file's region and the footer file's
    // region of that type; a null node when there is none.
    xml::Node GetPersonList(qint16 nFieldType);
    void ClearPersonListEntries(qint16 nPersonType);

    // Sub-document names; AddSubDocument saves at once.
    void AddSubDocument(const QString& sSubDocName);
    QStringList GetSubDocNames(qint16& nNumEntries) const;

    QString MachineID() const { return text("MachineID"); }
    void SetMachineID(const QString& value);
    QString BusinessEntity() const { return text("businessEntity"); }
    void SetBusinessEntity(const QString& value) { setText("businessEntity", value); }
    QString BusinessEntityID() const { return text("businessEntityID"); }
    void SetBusinessEntityID(const QString& value) { setText("businessEntityID", value); }

    // The orders as the store held them at the first get, kept until the next let; the let
    // writes them into the store (not the file).
    std::shared_ptr<clsRadiologyOrders> RadiologyOrders();
    void SetRadiologyOrders(const std::shared_ptr<clsRadiologyOrders>& orders);

    // Pending notes.
    void AddHoldNoteItem(PENDING_NOTE_TYPE eItemType, const QString& sContent, qint16 nIndentSize = 4,
                         const QString& sUnmarkedContent = {});
    QVariant NorvanistNotes() const { return text("NorvanistNotes"); }
    // Also marks the pending note changed.
    void SetNorvanistNotes(const QVariant& value);

    // Time open: FileOpened starts an opening (and its pause count), CalculateTimeOpen ends it.
    QString FileOpened() const { return text("FileOpened"); }
    void SetFileOpened(const QString& sOpenTime);
    void CalculateTimeOpen(const QString& sCloseTime);
    qint32 AggregateTimeOpen() const;
    void StartPause();
    void ResumeFromPause();
    qint32 TimePaused() const;
    // Adds the seconds to the pauses of this opening.
    void SetTimePaused(qint32 lSecondsPaused);
    // Saves at once.
    void SetClosingAudioSpeed(qint16 nSpeed);
    qint16 ClosingAudioSpeed() const;

    bool UpdatePending() const { return loggedFlag("UpdatePending", "clsUtteranceObject.UpdatePending"); }
    void SetUpdatePending(bool value) { setText("UpdatePending", boolText(value)); }

    bool HoldNoteChanged() const;
    void SetHoldNoteChanged(bool value) { setText("HoldNoteChanged", boolText(value)); }
    QString CurrentHoldNote() const;
    void SetCurrentHoldNote(const QString& value) { setText("CurrentHoldNote", value); }
    void SetOriginalHoldNote(const QString& value) { setText("problemNote", value); }
    QString OriginalHoldNote() const { return text("problemNote"); }
    void SetproblemStart(const QString& value) { setText("problemStart", value); }
    QString problemStart() const { return text("problemStart"); }
    void SetenteredBy(const QString& value) { setText("enteredBy", value); }
    QString enteredBy() const { return text("enteredBy"); }
    bool RetainHoldNote() const { return m_bRetainHoldNote; }
    void SetRetainHoldNote(bool value) { m_bRetainHoldNote = value; }

    bool Distribute() const { return m_bDistribute; }
    void SetDistribute(bool value) { m_bDistribute = value; }

    // The header and footer files of the dictation, loaded again when they change on disk;
    // null when the file does not exist.
    xml::Document* Header();
    xml::Document* Footer();

    void SetproblemDescription(const QString& value) { setText("problemTypeDescription", value); }
    QString problemDescription() const { return text("problemTypeDescription"); }

    // Saves at once.
    void RemovePersonListItem(qint16 nPersonType, const QString& sSaveAs);

    bool LoadedForQA() const { return silentFlag("LoadedForQA"); }
    void SetLoadedForQA(bool value) { setText("LoadedForQA", boolText(value)); }
    bool InUserSpecifiedQueue() const { return m_bInUserSpecifiedQueue; }
    void SetInUserSpecifiedQueue(bool value) { m_bInUserSpecifiedQueue = value; }

    void SetLogin(const QString& value) { setText("Login", value); }
    QString Login() const { return text("Login"); }
    QString OriginalID() const { return text("OriginalID"); }
    void SetOriginalID(const QString& value) { setText("OriginalID", value); }
    // Where the record came from: the server URL, the login that downloaded it (so a cache
    // rebuild never gives it to another user) and this machine's identity.
    void StampDownloadOrigin(const QString& databaseURL, const QString& login, const QString& machineID);

    // Split, link, amendment and review flags.
    QString StartingAudioOffset() const { return text("StartingAudioOffset").trimmed(); }
    void SetStartingAudioOffset(const QString& value) { setText("StartingAudioOffset", value); }
    QString EndingAudioOffset() const { return text("EndingAudioOffset").trimmed(); }
    void SetEndingAudioOffset(const QString& value) { setText("EndingAudioOffset", value); }
    bool CancelSplit() const { return m_bCancelSplit; }
    void SetCancelSplit(bool value) { m_bCancelSplit = value; }
    bool RTFContainsGraphics() const { return silentFlag("RTFContainsGraphics"); }
    void SetRTFContainsGraphics(bool value) { setText("RTFContainsGraphics", boolText(value)); }
    WorkQueueModeType WorkQueueMode() const;
    void SetWorkQueueMode(WorkQueueModeType value) { setText("WorkQueueMode", QString::number(qint32(value))); }
    QString LinkedDocumentID() const { return text("LinkedDocumentID"); }
    void SetLinkedDocumentID(const QString& value) { setText("LinkedDocumentID", value); }
    bool IsAddendum() const { return silentFlag("IsAddendum"); }
    void SetIsAddendum(bool value) { setText("IsAddendum", boolText(value)); }
    void SetIsBeingAmended(bool value) { setText("IsBeingAmended", boolText(value)); }
    bool IsBeingAmended() const { return silentFlag("IsBeingAmended"); }
    qint32 UploadRetries() const;
    void SetUploadRetries(qint32 value) { setText("UploadRetries", QString::number(value)); }

    QString PotentialHoldNoteForSplit() const { return text("PotentialHoldNoteForSplit"); }
    void SetPotentialHoldNoteForSplit(const QString& value) { setText("PotentialHoldNoteForSplit", value); }
    QVariant PendedDictationOwnerID() const { return text("PendedDictationOwnerID"); }
    void SetPendedDictationOwnerID(const QVariant& value) { setText("PendedDictationOwnerID", value.toString()); }

    // "0" when the element is empty.
    QString DocumentVersion() const;
    void SetDocumentVersion(const QString& value) { setText("documentVersion", value); }
    QString DocumentUploadLogin() const { return text("documentUploadLogin"); }
    void SetDocumentUploadLogin(const QString& value) { setText("documentUploadLogin", value); }
    QString DocumentUploadFullName() const { return text("documentUploadFullName"); }
    void SetDocumentUploadFullName(const QString& value) { setText("documentUploadFullName", value); }
    QString DueDate() const { return text("dueDate"); }
    void SetDueDate(const QString& value) { setText("dueDate", value); }
    QString GMTDueDate() const { return text("GMTDueDate"); }
    void SetGMTDueDate(const QString& value) { setText("GMTDueDate", value); }
    // GMTDueDate in local time; empty when it is not a date.
    QString LocalDueDate() const;
    bool IsVersionGraded() const;
    void SetIsVersionGraded(bool value);
    bool HasMTReviewSGPermission() const {
        return loggedFlag("HasMTReviewSGPermission", "clsUtteranceObject.HasMTReviewSGPermission");
    }
    void SetHasMTReviewSGPermission(bool value);
    // Saves at once.
    void UpdateIsVersionGraded(bool value);

    bool PendForPendingReasons() const;
    void SetPendForPendingReasons(bool value) { setText("PendForPendingReasons", boolText(value)); }
    // Saves at once.
    void UpdatePendForPendingReasons(bool bPend);

    bool ViewedDemographicsHeader() const {
        return loggedFlag("ViewedDemographicsHeader", "clsUtteranceObject.ViewedDemographicsHeader");
    }
    void SetViewedDemographicsHeader(bool value);

    void RemoveHoldNoteItem(PENDING_NOTE_TYPE eItemType, const QString& sContent, qint16 nIndentSize = 4,
                            const QString& sUnmarkedContent = {});

    // Stored "Y" or "N"; an empty element reads true.
    void SetisLinkDictationAllowed(bool value) { setText("isLinkDictationAllowed", ynText(value)); }
    bool isLinkDictationAllowed() const { return ynFlag("isLinkDictationAllowed"); }
    void SetisSplitDictationAllowed(bool value) { setText("isSplitDictationAllowed", ynText(value)); }
    bool isSplitDictationAllowed() const { return ynFlag("isSplitDictationAllowed"); }

private:
    QString sfnRetrievePropertyValue(const QString& name) const;
    void AssignPropertyValue(const QString& name, const QString& value);
    void SetupRowNodeFromScratch();
    void InitializeUnretrievedProperties();
    QString sfnHoldNoteTypeLabel(PENDING_NOTE_TYPE type) const;
    xml::Node objfnAppendChild(xml::Node parent, const QString& name, const QString& text);
    xml::Document* GetFooterHeader(const QString& path, std::unique_ptr<xml::Document>& kept, QString& timeStamp);
    xml::Node personList(qint16 type) const;

    QString text(const char* name) const { return sfnRetrievePropertyValue(QString::fromLatin1(name)); }
    void setText(const char* name, const QString& value) { AssignPropertyValue(QString::fromLatin1(name), value); }
    static QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
    static QString ynText(bool value) { return value ? QStringLiteral("Y") : QStringLiteral("N"); }
    // Empty reads false; a text that is no boolean is logged under the source and reads false.
    bool loggedFlag(const char* name, const char* source) const;
    // Anything that is no boolean, the empty text too, reads false without a word.
    bool silentFlag(const char* name) const;
    bool ynFlag(const char* name) const;

    qint32 m_lInstance;
    QString m_sID;
    QString m_sConfigFile;
    QString m_sHeaderFile;
    QString m_sFooterFile;
    QString m_sDownloadPath;
    bool m_bLoadedDuringThisSession = false;
    bool m_bScheduledForReload = false;
    bool m_bRetainHoldNote = false;
    bool m_bDistribute = false;
    bool m_bInUserSpecifiedQueue = false;
    bool m_bCancelSplit = false;
    qint32 m_lErrorAction = 0;
    QString m_sPauseStart;
    xml::Document m_objXMLDoc;
    xml::Node m_objRowNode;
    std::unique_ptr<xml::Document> m_objHeader;
    std::unique_ptr<xml::Document> m_objFooter;
    QString m_sHeaderTimeStamp;
    QString m_sFooterTimeStamp;
    std::shared_ptr<clsRadiologyOrders> m_colRadiologyOrders;
};

// Two parts of a pending note, a blank line between them; an empty part adds no line.
QString JoinedNoteParts(const QString& sFirst, const QString& sSecond);

}  // namespace ReqServer
