// The record view's fields: identity, status and dictation; patient, visit and work;
// timing, hold note and problem; split, link, version and due date.
#include "clsUtteranceInfo.h"

#include "editor/session/EditorContext.h"
#include "platform/runtime/Convert.h"
#include "requestserver/record/GMTToLocalTime.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace editor {

using trace::Procedure;

namespace {

// Gives the record's fields typed getters and setters over values kept as text under element
// names. A getter reads the text with sfnRetrievePropertyValue, directly or through a helper, and
// converts it; a setter turns its value into text and hands it to AssignPropertyValue or to
// textLet or loggedLet. The members differ mainly in what an empty or unreadable text becomes and
// in which kind of Procedure surrounds the work. Some values are worked out from others on
// reading, such as CurrentHoldNote and LocalDueDate, so what is read there is not simply what was
// stored.
QString member(const char* name) { return QStringLiteral("clsUtteranceInfo.") + QLatin1String(name); }

// The stored form of a flag. Getters in this class turn it back with rt::CBool, so both words must
// stay ones that conversion accepts.
QString flagText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// The text form of a variant: empty for an empty one, the decimal form of a number.
QString variantText(const QVariant& value) { return value.isValid() ? value.toString() : QString(); }

}  // namespace

// The standard text members: (get, let, element).
#define QUILLON_TEXT_MEMBER(Get, Let, element)                                      \
    QString clsUtteranceInfo::Get() { return textGet(#Get, element); }              \
    void clsUtteranceInfo::Let(const QString& value) { textLet(#Get, element, value); }

// Each entry makes a getter and setter pair over one element; the getter's name is also passed
// along as the member name. Two elements have two pairs each: Patient and MedicalRecordNumber
// share medicalRecordNumber, and Specialty and specialtyName share specialtyName. Setting one of
// such a pair therefore changes what the other returns. The element strings follow no single
// pattern of case, so copy them exactly and do not derive them from the member's name.
QUILLON_TEXT_MEMBER(ListViewKey, SetListViewKey, "ListViewKey")
QUILLON_TEXT_MEMBER(Status, SetStatus, "queueStatus")
QUILLON_TEXT_MEMBER(OriginalStatus, SetOriginalStatus, "OriginalStatus")
QUILLON_TEXT_MEMBER(Specialty, SetSpecialty, "specialtyName")
QUILLON_TEXT_MEMBER(Speaker, SetSpeaker, "speakerCode")
QUILLON_TEXT_MEMBER(SpeakerName, SetSpeakerName, "speakerName")
QUILLON_TEXT_MEMBER(Patient, SetPatient, "medicalRecordNumber")
QUILLON_TEXT_MEMBER(WorkType, SetWorkType, "workType")
QUILLON_TEXT_MEMBER(DictationTime, SetDictationTime, "dictationDate")
QUILLON_TEXT_MEMBER(Duration, SetDuration, "duration")
QUILLON_TEXT_MEMBER(Institution, SetInstitution, "institutionName")
QUILLON_TEXT_MEMBER(Priority, SetPriority, "priority")
QUILLON_TEXT_MEMBER(DownloadTime, SetDownloadTime, "DownloadTime")
QUILLON_TEXT_MEMBER(DatabaseURL, SetDatabaseURL, "DatabaseURL")
QUILLON_TEXT_MEMBER(signatureDate, SetsignatureDate, "signatureDate")
QUILLON_TEXT_MEMBER(speakerID, SetspeakerID, "speakerID")
QUILLON_TEXT_MEMBER(PatientName, SetPatientName, "patientName")
QUILLON_TEXT_MEMBER(patientID, SetpatientID, "patientID")
QUILLON_TEXT_MEMBER(MedicalRecordNumber, SetMedicalRecordNumber, "medicalRecordNumber")
QUILLON_TEXT_MEMBER(workStatusID, SetworkStatusID, "workStatusID")
QUILLON_TEXT_MEMBER(statusStart, SetstatusStart, "statusStart")
QUILLON_TEXT_MEMBER(confirmationNumber, SetconfirmationNumber, "confirmationNumber")
QUILLON_TEXT_MEMBER(workTypeID, SetworkTypeID, "workTypeID")
QUILLON_TEXT_MEMBER(transcriptionistName, SettranscriptionistName, "transcriptionistName")
QUILLON_TEXT_MEMBER(transcriptionEnd, SettranscriptionEnd, "transcriptionEnd")
QUILLON_TEXT_MEMBER(transcriptionistID, SettranscriptionistID, "transcriptionistID")
QUILLON_TEXT_MEMBER(VisitCode, SetVisitCode, "visitCode")
QUILLON_TEXT_MEMBER(InstitutionID, SetInstitutionID, "institutionID")
QUILLON_TEXT_MEMBER(specialtyID, SetspecialtyID, "specialtyID")
QUILLON_TEXT_MEMBER(specialtyName, SetspecialtyName, "specialtyName")
QUILLON_TEXT_MEMBER(procedureDate, SetprocedureDate, "procedureDate")
QUILLON_TEXT_MEMBER(BusinessEntity, SetBusinessEntity, "businessEntity")
QUILLON_TEXT_MEMBER(BusinessEntityID, SetBusinessEntityID, "businessEntityID")
QUILLON_TEXT_MEMBER(problemStart, SetproblemStart, "problemStart")
QUILLON_TEXT_MEMBER(enteredBy, SetenteredBy, "enteredBy")
QUILLON_TEXT_MEMBER(problemDescription, SetproblemDescription, "problemTypeDescription")
QUILLON_TEXT_MEMBER(Login, SetLogin, "Login")
QUILLON_TEXT_MEMBER(OriginalID, SetOriginalID, "OriginalID")

#undef QUILLON_TEXT_MEMBER

// ---- Identity, status and dictation

qint32 clsUtteranceInfo::LocationID() {
    Procedure proc(editorContext(), member("LocationID"));
    const QString text = sfnRetrievePropertyValue(QStringLiteral("locationID"));
    // An empty text and one that cannot be converted both come back as 0, each with its own log
    // message. A caller cannot tell either from a stored 0; only the log shows the difference.
    if (text.isEmpty()) {
        modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("LocationID uninitialized."), 4);
        return 0;
    }
    // Caught here and not left to the Procedure, so that a bad text still gives the caller a
    // number. The text is read again in the handler because the log should show what was there.
    try {
        return rt::CLng(text);
    } catch (...) {
        modAppTrace::GlobalErrorsLog(proc.source(),
                                     QStringLiteral("Get property error.  Utterance returned: ") +
                                         sfnRetrievePropertyValue(QStringLiteral("locationID")),
                                     2);
        return 0;
    }
}

// The number goes in as decimal text, the form LocationID converts back: 42 is stored as "42" and
// read as 42.
void clsUtteranceInfo::SetLocationID(qint32 value) { textLet("LocationID", "locationID", QString::number(value)); }

// Kept in m_lErrorAction, not in the record's text elements. An invalid variant gives 0. A string
// is converted as text and anything else by way of a double, so "3" and 3 both end as 3, while a
// variant Qt cannot turn into a number counts as 0.
void clsUtteranceInfo::SetErrorAction(const QVariant& value) {
    Procedure proc(editorContext(), member("ErrorAction"));
    proc.topLevel([&] {
        m_lErrorAction = value.isValid() ? (value.typeId() == QMetaType::QString ? rt::CLng(value.toString())
                                                                                 : rt::CLng(value.toDouble()))
                                         : 0;
    });
}

QVariant clsUtteranceInfo::UtteranceType() {
    Procedure proc(editorContext(), member("UtteranceType"));
    // The variant holds a number whatever type was set: a 2 given to SetUtteranceType is stored as
    // the text "2" and comes back from here as the number 2.
    return proc.topLevel([&] { return QVariant(rt::CLng(sfnRetrievePropertyValue(QStringLiteral("UtteranceType")))); });
}

void clsUtteranceInfo::SetUtteranceType(const QVariant& value) {
    // An invalid variant is stored as an empty text, so this call can also blank the element.
    textLet("UtteranceType", "UtteranceType", variantText(value));
}

QVariant clsUtteranceInfo::Notes() {
    Procedure proc(editorContext(), member("Notes"));
    // Wrapped in a variant but always holding a string, which is why HoldNoteChanged can call
    // toString on it without a check.
    return proc.topLevel([&] { return QVariant(sfnRetrievePropertyValue(QStringLiteral("Notes"))); });
}

void clsUtteranceInfo::SetNotes(const QVariant& value) { textLet("Notes", "Notes", variantText(value)); }

// ---- Timing, hold note and problem

QString clsUtteranceInfo::MachineID() { return textGet("MachineID", "MachineID"); }

void clsUtteranceInfo::SetMachineID(const QString& value) {
    Procedure proc(editorContext(), member("MachineID"));
    proc.topLevel([&] {
        // The id is traced only at the heavy-debug level.
        if (qint32(editorContext().appTrace().traceLevel) >= 4)
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Assigning machineID ") + value +
                                                        QStringLiteral(" to Utterance ") + QString::number(UtteranceID()),
                                     TRACE_LEVEL::tlNORMALLOG);
        // Outside the trace condition, so the id is assigned at every trace level.
        AssignPropertyValue(QStringLiteral("MachineID"), value);
    });
}

QVariant clsUtteranceInfo::NorvanistNotes() {
    Procedure proc(editorContext(), member("NorvanistNotes"));
    return proc.topLevel([&] { return QVariant(sfnRetrievePropertyValue(QStringLiteral("NorvanistNotes"))); });
}

QString clsUtteranceInfo::FileOpened() {
    Procedure proc(editorContext(), member("FileOpened"));
    return proc.inner([&] { return sfnRetrievePropertyValue(QStringLiteral("FileOpened")); });
}

qint32 clsUtteranceInfo::AggregateTimeOpen() {
    Procedure proc(editorContext(), member("AggregateTimeOpen"));
    return proc.inner([&] {
        const QString text = sfnRetrievePropertyValue(QStringLiteral("AggregateTimeOpen"));
        // An empty text counts as no time at all and skips the conversion; other text goes to
        // rt::CLng as it is, with no test for a number as in TimePaused.
        return text.isEmpty() ? 0 : rt::CLng(text);
    });
}

qint32 clsUtteranceInfo::TimePaused() {
    Procedure proc(editorContext(), member("TimePaused"));
    return proc.inner([&] {
        const QString text = sfnRetrievePropertyValue(QStringLiteral("TimePaused"));
        // Tested before converting, so an empty or unreadable text gives 0 here without an error.
        // SetTimePaused relies on this when it adds to a field that was not filled yet.
        const qint32 value = rt::IsNumeric(text) ? rt::CLng(text) : 0;
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Returning ") + QString::number(value));
        return value;
    });
}

// Adds to the stored time and does not replace it. With "30" stored, a call with 15 stores "45",
// and a second call with 15 stores "60". Pass only the seconds of the latest pause; passing a
// running total would count the earlier pauses again.
void clsUtteranceInfo::SetTimePaused(qint32 lSecondsPaused) {
    Procedure proc(editorContext(), member("TimePaused"));
    proc.inner([&] {
        modAppTrace::GlobalTrace(proc.source(),
                                 QStringLiteral("TimePaused Before Assignment = ") + QString::number(TimePaused()));
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Seconds Paused: ") + QString::number(lSecondsPaused));
        // The total is read afresh from the record at this point. TimePaused traces on each read,
        // so one call of this setter also leaves two of the getter's "Returning" lines in the log.
        AssignPropertyValue(QStringLiteral("TimePaused"), QString::number(TimePaused() + lSecondsPaused));
    });
}

qint16 clsUtteranceInfo::ClosingAudioSpeed() {
    Procedure proc(editorContext(), member("ClosingAudioSpeed"));
    // The return type is written out so that both branches leave the lambda as 16 bits, the width
    // the method returns. An empty text is 0 and does not reach rt::CInt.
    return proc.inner([&]() -> qint16 {
        const QString text = sfnRetrievePropertyValue(QStringLiteral("ClosingAudioSpeed"));
        return text.isEmpty() ? qint16(0) : rt::CInt(text);
    });
}

bool clsUtteranceInfo::UpdatePending() {
    Procedure proc(editorContext(), member("UpdatePending"));
    return proc.logged([&] {
        const QString text = sfnRetrievePropertyValue(QStringLiteral("UpdatePending"));
        // The empty test must stay on the left: it makes an unset flag false and keeps the empty
        // text away from rt::CBool. IsVersionGraded and HasMTReviewSGPermission read their flags
        // in the same way.
        return !text.isEmpty() && rt::CBool(text);
    });
}

void clsUtteranceInfo::SetUpdatePending(bool value) { loggedLet("UpdatePending", "UpdatePending", flagText(value)); }

bool clsUtteranceInfo::HoldNoteChanged() {
    Procedure proc(editorContext(), member("HoldNoteChanged"));
    return proc.ignoring([&] {
        // The stored flag counts only while there is a note. With both notes empty or made of
        // blanks alone, the answer is false even if "True" is stored.
        if (Notes().toString().trimmed().isEmpty() && NorvanistNotes().toString().trimmed().isEmpty()) return false;
        return rt::CBool(sfnRetrievePropertyValue(QStringLiteral("HoldNoteChanged")));
    });
}

QString clsUtteranceInfo::CurrentHoldNote() {
    const QString stored = sfnRetrievePropertyValue(QStringLiteral("CurrentHoldNote"));
    const QString notes = NorvanistNotes().toString();
    // Reads differently from what was set: stored "A" with NorvanistNotes "B" gives "A", an empty
    // line, then "B", and without NorvanistNotes the result is empty whatever is stored. Do not
    // pass this result back to SetCurrentHoldNote, or the next read would show "B" twice.
    return notes.isEmpty() ? QString() : stored + QStringLiteral("\r\n\r\n") + notes;
}

void clsUtteranceInfo::SetCurrentHoldNote(const QString& value) {
    AssignPropertyValue(QStringLiteral("CurrentHoldNote"), value);
}

// The element is called problemNote, unlike the member. Setter and getter must keep the same
// string, or the note set here would not be found again.
void clsUtteranceInfo::SetOriginalHoldNote(const QString& value) { AssignPropertyValue(QStringLiteral("problemNote"), value); }
QString clsUtteranceInfo::OriginalHoldNote() { return sfnRetrievePropertyValue(QStringLiteral("problemNote")); }

bool clsUtteranceInfo::LoadedForQA() { return silentFlag("LoadedForQA"); }
void clsUtteranceInfo::SetLoadedForQA(bool value) { AssignPropertyValue(QStringLiteral("LoadedForQA"), flagText(value)); }

// ---- Split, link, version and due date

QString clsUtteranceInfo::StartingAudioOffset() {
    // Trimmed on reading only; the setter passes its text on with any blanks it has.
    // EndingAudioOffset does the same. Both stay text here, so a caller that calculates with them
    // has to convert them and deal with an empty one.
    return sfnRetrievePropertyValue(QStringLiteral("StartingAudioOffset")).trimmed();
}
void clsUtteranceInfo::SetStartingAudioOffset(const QString& value) {
    AssignPropertyValue(QStringLiteral("StartingAudioOffset"), value);
}
QString clsUtteranceInfo::EndingAudioOffset() {
    return sfnRetrievePropertyValue(QStringLiteral("EndingAudioOffset")).trimmed();
}
void clsUtteranceInfo::SetEndingAudioOffset(const QString& value) {
    AssignPropertyValue(QStringLiteral("EndingAudioOffset"), value);
}

bool clsUtteranceInfo::RTFContainsGraphics() { return silentFlag("RTFContainsGraphics"); }
void clsUtteranceInfo::SetRTFContainsGraphics(bool value) {
    AssignPropertyValue(QStringLiteral("RTFContainsGraphics"), flagText(value));
}

qint32 clsUtteranceInfo::WorkQueueMode() { return numberOrZero("WorkQueueMode", "WorkQueueMode"); }
void clsUtteranceInfo::SetWorkQueueMode(qint32 value) { textLet("WorkQueueMode", "WorkQueueMode", QString::number(value)); }

QString clsUtteranceInfo::LinkedDocumentID() {
    Procedure proc(editorContext(), member("LinkedDocumentID"));
    return proc.inner([&] { return sfnRetrievePropertyValue(QStringLiteral("LinkedDocumentID")); });
}

void clsUtteranceInfo::SetLinkedDocumentID(const QString& value) {
    Procedure proc(editorContext(), member("LinkedDocumentID"));
    proc.inner([&] { AssignPropertyValue(QStringLiteral("LinkedDocumentID"), value); });
}

bool clsUtteranceInfo::IsAddendum() { return silentFlag("IsAddendum"); }
void clsUtteranceInfo::SetIsAddendum(bool value) { loggedLet("IsAddendum", "IsAddendum", flagText(value)); }
void clsUtteranceInfo::SetIsBeingAmended(bool value) { loggedLet("IsBeingAmended", "IsBeingAmended", flagText(value)); }
bool clsUtteranceInfo::IsBeingAmended() { return silentFlag("IsBeingAmended"); }

qint32 clsUtteranceInfo::UploadRetries() {
    Procedure proc(editorContext(), member("UploadRetries"));
    return proc.logged([&] {
        const QString text = sfnRetrievePropertyValue(QStringLiteral("UploadRetries"));
        // A record with no count yet reads as 0, so counting can start without setting the field
        // up first.
        return text.isEmpty() ? 0 : rt::CLng(text);
    });
}

// Replaces the count, unlike SetTimePaused, which adds. To count one more try, a caller reads the
// value and sets it plus one: 2 is read, 3 is set.
void clsUtteranceInfo::SetUploadRetries(qint32 value) { loggedLet("UploadRetries", "UploadRetries", QString::number(value)); }

QString clsUtteranceInfo::PotentialHoldNoteForSplit() {
    return loggedGet("PotentialHoldNoteForSplit", "PotentialHoldNoteForSplit");
}
void clsUtteranceInfo::SetPotentialHoldNoteForSplit(const QString& value) {
    loggedLet("PotentialHoldNoteForSplit", "PotentialHoldNoteForSplit", value);
}

QString clsUtteranceInfo::DocumentVersion() {
    const QString text = loggedGet("DocumentVersion", "documentVersion");
    // An unset version reads as "0", so callers do not get an empty text from here. Setting an
    // empty text therefore also reads back as "0", and the version remains text, not a number.
    return text.isEmpty() ? QStringLiteral("0") : text;
}
void clsUtteranceInfo::SetDocumentVersion(const QString& value) { loggedLet("DocumentVersion", "documentVersion", value); }

// The first argument names the member and the second the element. Here they differ only in the
// case of the first letter, so they are easy to swap by mistake.
QString clsUtteranceInfo::DocumentUploadLogin() { return loggedGet("DocumentUploadLogin", "documentUploadLogin"); }
void clsUtteranceInfo::SetDocumentUploadLogin(const QString& value) {
    loggedLet("DocumentUploadLogin", "documentUploadLogin", value);
}
QString clsUtteranceInfo::DocumentUploadFullName() { return loggedGet("DocumentUploadFullName", "documentUploadFullName"); }
void clsUtteranceInfo::SetDocumentUploadFullName(const QString& value) {
    loggedLet("DocumentUploadFullName", "documentUploadFullName", value);
}
QString clsUtteranceInfo::DueDate() { return loggedGet("DueDate", "dueDate"); }
void clsUtteranceInfo::SetDueDate(const QString& value) { loggedLet("DueDate", "dueDate", value); }
QString clsUtteranceInfo::GMTDueDate() { return loggedGet("GMTDueDate", "GMTDueDate"); }
void clsUtteranceInfo::SetGMTDueDate(const QString& value) { loggedLet("GMTDueDate", "GMTDueDate", value); }

QString clsUtteranceInfo::LocalDueDate() {
    Procedure proc(editorContext(), member("LocalDueDate"));
    // Worked out from GMTDueDate on each read and not stored, so it follows SetGMTDueDate at once.
    // The dueDate element plays no part in it.
    return proc.logged([&] { return ReqServer::modQuillonClientUtils::GMTToLocalTime(GMTDueDate()); });
}

bool clsUtteranceInfo::IsVersionGraded() {
    Procedure proc(editorContext(), member("IsVersionGraded"));
    return proc.logged([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Getting whether is version of the document is graded"));
        const QString text = sfnRetrievePropertyValue(QStringLiteral("IsVersionGraded"));
        return !text.isEmpty() && rt::CBool(text);
    });
}

// No Procedure surrounds this setter, so an exception that leaves AssignPropertyValue goes on to
// the caller. SetHasMTReviewSGPermission does the same kind of write inside proc.logged.
void clsUtteranceInfo::SetIsVersionGraded(bool value) {
    modAppTrace::GlobalTrace(member("IsVersionGraded"),
                             QStringLiteral("Setting whether this version of the document is graded"));
    AssignPropertyValue(QStringLiteral("IsVersionGraded"), flagText(value));
}

bool clsUtteranceInfo::HasMTReviewSGPermission() {
    Procedure proc(editorContext(), member("HasMTReviewSGPermission"));
    return proc.logged([&] {
        const QString text = sfnRetrievePropertyValue(QStringLiteral("HasMTReviewSGPermission"));
        return !text.isEmpty() && rt::CBool(text);
    });
}

void clsUtteranceInfo::SetHasMTReviewSGPermission(bool value) {
    Procedure proc(editorContext(), member("HasMTReviewSGPermission"));
    proc.logged([&] {
        modAppTrace::GlobalTrace(proc.source(),
                                 QStringLiteral("Setting whether the user has permissions to do MT Review for this document"));
        // Written as "True" or "False", so after a call the getter finds a text to convert; its
        // empty case is for records on which the permission was not set.
        AssignPropertyValue(QStringLiteral("HasMTReviewSGPermission"), flagText(value));
    });
}

}  // namespace editor
