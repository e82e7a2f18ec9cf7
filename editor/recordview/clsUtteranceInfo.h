#pragma once
// clsUtteranceInfo: the editor's read-only view of the current dictation's record file
// ("Local_<id>.cfg"), made afresh for each use. Every field is the text of one child of
// the file's Row element ("null" reads as empty); a let changes only this view, never the
// file.
#include "platform/xml/Dom.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace editor {

class clsUtteranceInfo {
public:
    clsUtteranceInfo();
    ~clsUtteranceInfo();
    clsUtteranceInfo(const clsUtteranceInfo&) = delete;
    clsUtteranceInfo& operator=(const clsUtteranceInfo&) = delete;

    // ---- Identity, status and dictation fields
    QString ErrorString();
    void SetErrorString(const QString& value);
    QString ListViewKey();
    void SetListViewKey(const QString& value);
    QString Status();
    void SetStatus(const QString& value);
    qint32 UtteranceID();
    void SetUtteranceID(qint32 value);
    qint32 LocationID();
    void SetLocationID(qint32 value);
    QString ID() const { return m_sID; }
    void SetID(const QString& value) { m_sID = value; }
    QString OriginalStatus();
    void SetOriginalStatus(const QString& value);
    QVariant ErrorAction() const { return QVariant(m_lErrorAction); }
    void SetErrorAction(const QVariant& value);
    QString Specialty();
    void SetSpecialty(const QString& value);
    QString Speaker();
    void SetSpeaker(const QString& value);
    QString SpeakerName();
    void SetSpeakerName(const QString& value);
    QString Patient();
    void SetPatient(const QString& value);
    QString WorkType();
    void SetWorkType(const QString& value);
    QString DictationTime();
    void SetDictationTime(const QString& value);
    QString Duration();
    void SetDuration(const QString& value);
    QString Institution();
    void SetInstitution(const QString& value);
    QVariant UtteranceType();
    void SetUtteranceType(const QVariant& value);
    QString Priority();
    void SetPriority(const QString& value);
    QString DownloadTime();
    void SetDownloadTime(const QString& value);
    QVariant Notes();
    void SetNotes(const QVariant& value);
    bool LoadedDuringThisSession() const { return m_bLoadedDuringThisSession; }
    void SetLoadedDuringThisSession(bool value) { m_bLoadedDuringThisSession = value; }

    // ---- The file and the property store
    QString ConfigFile() const { return m_sConfigFile; }
    void SetConfigFile(const QString& value) { m_sConfigFile = value; }
    void ReadConfigFileToObject(const QString& sPath);
    qint32 StatusCode();
    void SetStatusCode(qint32 value);
    bool UploadPendingWithNoError();
    bool UploadPending();
    QString DownloadPath() const { return m_sDownloadPath; }
    void SetDownloadPath(const QString& value) { m_sDownloadPath = value; }
    qint32 InitialStatusCode();
    void SetInitialStatusCode(qint32 value);
    qint16 LastActionCompleted();
    void SetLastActionCompleted(qint16 value);
    void ClearErrors();
    bool ScheduledForReload() const { return m_bScheduledForReload; }
    void SetScheduledForReload(bool value) { m_bScheduledForReload = value; }
    void SetProperty(const QString& sName, const QString& sValue);
    QString GetProperty(const QString& sName);

    // ---- Display
    QString CurrentXMLDisplay();
    QVariant CurrentPropertyDisplay();

    // ---- Patient, visit and work fields
    void SetDatabaseURL(const QString& value);
    QString DatabaseURL();
    void SetsignatureDate(const QString& value);
    QString signatureDate();
    void SetspeakerID(const QString& value);
    QString speakerID();
    void SetPatientName(const QString& value);
    QString PatientName();
    void SetpatientID(const QString& value);
    QString patientID();
    void SetMedicalRecordNumber(const QString& value);
    QString MedicalRecordNumber();
    void SetworkStatusID(const QString& value);
    QString workStatusID();
    void SetstatusStart(const QString& value);
    QString statusStart();
    void SetconfirmationNumber(const QString& value);
    QString confirmationNumber();
    void SetworkTypeID(const QString& value);
    QString workTypeID();
    void SettranscriptionistName(const QString& value);
    QString transcriptionistName();
    void SettranscriptionEnd(const QString& value);
    QString transcriptionEnd();
    void SettranscriptionistID(const QString& value);
    QString transcriptionistID();
    void SetVisitCode(const QString& value);
    QString VisitCode();
    void SetInstitutionID(const QString& value);
    QString InstitutionID();
    void SetspecialtyID(const QString& value);
    QString specialtyID();
    void SetspecialtyName(const QString& value);
    QString specialtyName();
    void SetprocedureDate(const QString& value);
    QString procedureDate();

    // ---- Timing, hold-note and problem fields
    QString MachineID();
    void SetMachineID(const QString& value);
    QString BusinessEntity();
    void SetBusinessEntity(const QString& value);
    QString BusinessEntityID();
    void SetBusinessEntityID(const QString& value);
    QVariant NorvanistNotes();
    QString FileOpened();
    qint32 AggregateTimeOpen();
    qint32 TimePaused();
    // Adds the seconds to the stored total.
    void SetTimePaused(qint32 lSecondsPaused);
    qint16 ClosingAudioSpeed();
    bool UpdatePending();
    void SetUpdatePending(bool value);
    bool HoldNoteChanged();
    QString CurrentHoldNote();
    void SetCurrentHoldNote(const QString& value);
    void SetOriginalHoldNote(const QString& value);
    QString OriginalHoldNote();
    void SetproblemStart(const QString& value);
    QString problemStart();
    void SetenteredBy(const QString& value);
    QString enteredBy();
    bool RetainHoldNote() const { return m_bRetainHoldNote; }
    void SetRetainHoldNote(bool value) { m_bRetainHoldNote = value; }
    bool Distribute() const { return m_bDistribute; }
    void SetDistribute(bool value) { m_bDistribute = value; }
    void SetproblemDescription(const QString& value);
    QString problemDescription();
    bool LoadedForQA();
    void SetLoadedForQA(bool value);
    bool InUserSpecifiedQueue() const { return m_bInUserSpecifiedQueue; }
    void SetInUserSpecifiedQueue(bool value) { m_bInUserSpecifiedQueue = value; }
    void SetLogin(const QString& value);
    QString Login();

    // ---- Split, link, version and due-date fields
    QString OriginalID();
    void SetOriginalID(const QString& value);
    QString StartingAudioOffset();
    void SetStartingAudioOffset(const QString& value);
    QString EndingAudioOffset();
    void SetEndingAudioOffset(const QString& value);
    bool CancelSplit() const { return m_bCancelSplit; }
    void SetCancelSplit(bool value) { m_bCancelSplit = value; }
    bool RTFContainsGraphics();
    void SetRTFContainsGraphics(bool value);
    qint32 WorkQueueMode();
    void SetWorkQueueMode(qint32 value);
    QString LinkedDocumentID();
    void SetLinkedDocumentID(const QString& value);
    bool IsAddendum();
    void SetIsAddendum(bool value);
    void SetIsBeingAmended(bool value);
    bool IsBeingAmended();
    qint32 UploadRetries();
    void SetUploadRetries(qint32 value);
    QString PotentialHoldNoteForSplit();
    void SetPotentialHoldNoteForSplit(const QString& value);
    QString DocumentVersion();
    void SetDocumentVersion(const QString& value);
    QString DocumentUploadLogin();
    void SetDocumentUploadLogin(const QString& value);
    QString DocumentUploadFullName();
    void SetDocumentUploadFullName(const QString& value);
    QString DueDate();
    void SetDueDate(const QString& value);
    QString GMTDueDate();
    void SetGMTDueDate(const QString& value);
    QString LocalDueDate();
    bool IsVersionGraded();
    void SetIsVersionGraded(bool value);
    bool HasMTReviewSGPermission();
    void SetHasMTReviewSGPermission(bool value);

    // Seconds as minutes and seconds ("121:05" for 7265); text that is not a number as it is.
    static QString sfnMinutesSecondsFromSeconds(const QString& sSeconds);

private:
    void SetupRowNodeFromScratch();
    QString sfnRetrievePropertyValue(const QString& sName);
    void AssignPropertyValue(const QString& sName, const QString& sValue);
    // The standard text get and let: a failure goes to the error box.
    QString textGet(const char* member, const char* element);
    void textLet(const char* member, const char* element, const QString& value);
    // A Boolean whose failure is cleared to false.
    bool silentFlag(const char* element);
    // A get or let whose failure is logged (severity 2).
    QString loggedGet(const char* member, const char* element);
    void loggedLet(const char* member, const char* element, const QString& value);
    // A whole number read whatever its size, 0 when not a number; past 32 bits the log
    // line "Get property error.  Utterance returned: ".
    qint32 numberOrZero(const char* member, const char* element);

    bool m_bCancelSplit = false;
    QString m_sDownloadPath;
    QString m_sConfigFile;
    bool m_bLoadedDuringThisSession = false;
    QString m_sID;
    qint32 m_lErrorAction = 0;
    bool m_bScheduledForReload = false;
    std::unique_ptr<xml::Document> m_objDocument;
    xml::Node m_objRow;
    bool m_bRetainHoldNote = false;
    bool m_bDistribute = false;
    bool m_bInUserSpecifiedQueue = false;
};

// modQuillonMT.CurrentUtteranceInfo: a new view of the record file; a failure of the read
// is logged and the view comes as far as it got.
std::unique_ptr<clsUtteranceInfo> CurrentUtteranceInfo(const QString& sConfigFile);

}  // namespace editor
