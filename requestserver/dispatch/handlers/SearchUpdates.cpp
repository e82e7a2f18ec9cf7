// The ends of the searches and updates of dictation records: the answer to the poster, a
// failed update as an error note on its dictation, and the pending notes of a list.
#include "../ServerLink.h"
#include "../clsDatabaseRequest.h"
#include "CompletionSteps.h"

#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/enums/RecordEnums.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>

namespace ReqServer {

using modAppTrace::GlobalTrace;
using trace::Procedure;
using steps::handlerName;
using steps::internalError;
using steps::keepingAnswer;

namespace {

// The words are read as Latin-1, so pass plain literals: "SearchPatientInfo" gives "GenericObjects
// collection uninitialized on return from SearchPatientInfo request."
QString noCollection(const char* words) {
    return QStringLiteral("GenericObjects collection uninitialized on return from ") + QLatin1String(words) +
           QStringLiteral(" request.");
}

// The pending note the poster gave with an update; empty when it gave none.
QString posterNote(clsGenericRequest& request) {
    // Existence is tested before the item is read. A note that is missing and one that is empty
    // give the same empty text, and the callers cannot tell them apart.
    const auto parameters = request.Parameters();
    return parameters->Exists(QStringLiteral("HoldNote")) ? parameters->Item(QStringLiteral("HoldNote"))->ParmValue()
                                                          : QString();
}

}  // namespace

// The record is looked up under the text "1". Without a collection the result is null, so each
// caller tests it first; an error then leaves no note on a dictation but is still kept in the
// generic request.
std::shared_ptr<clsUtteranceObject> clsDatabaseRequest::firstDictation() const {
    return m_colUtterances ? m_colUtterances->Item(QStringLiteral("1"), QString()) : nullptr;
}

// The note is added to the record in memory first and the record is then written to its own config
// file. In the other order the file would be saved without the note.
void clsDatabaseRequest::UpdateHoldNote(clsUtteranceObject& objUtterance, const QString& sNote) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.UpdateHoldNote"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Adding an error note to utterance ") + QString::number(objUtterance.UtteranceID()));
        // The wording of the note is traced at the heavy debug level only; the line before names
        // just the utterance.
        GlobalTrace(proc.source(), QStringLiteral("Note: ") + sNote, TRACE_LEVEL::tlHEAVYDEBUG);
        proc.step();
        objUtterance.AddHoldNoteItem(PENDING_NOTE_TYPE::pntError, sNote, 4, QString());
        proc.step();
        objUtterance.WriteObjectToConfigFile(objUtterance.ConfigFile());
    });
}

// The two names differ: the message for a missing collection says SearchPatientInfo, while
// CompleteAnswer traces this end as PatientSearch. Look for both when following a request in the
// log.
void clsDatabaseRequest::m_objSearchPatientInfo_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                                  const QString& xmlResponse) {
    if (!bfnGenericRequestsHeld(noCollection("SearchPatientInfo"))) return;
    CompleteAnswer({.caller = QStringLiteral("PatientSearch"), .action = DBR_REQUEST_TYPE::DBR_SEARCHPATIENTINFO},
                   bErrorsEncountered, errorMessage, keepingAnswer(xmlResponse));
}

// The answer is only kept for the poster. Finding the generic request, the retry, the storing of
// an error and the timer are all done in CompleteAnswer.
void clsDatabaseRequest::m_objHL7Search_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                          const QString& xmlResponse) {
    CompleteAnswer({.caller = QStringLiteral("HL7Search"), .action = DBR_REQUEST_TYPE::DBR_HL7SEARCH}, bErrorsEncountered,
                   errorMessage, keepingAnswer(xmlResponse));
}

void clsDatabaseRequest::m_objGatewaySender_SendComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                         const QString& xmlResponse) {
    CompleteAnswer({.caller = QStringLiteral("GatewaySender"), .action = DBR_REQUEST_TYPE::DBR_GATEWAYSENDER},
                   bErrorsEncountered, errorMessage, keepingAnswer(xmlResponse));
}

// The extra step runs only for an error that is not sent to the retry step, and after the error
// has been stored. A time-out that is retried therefore puts no error note on the dictation.
void clsDatabaseRequest::m_objUpdateField_UpdateComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                         const QString& xmlResponse) {
    CompleteAnswer({.caller = QStringLiteral("UpdateField"), .action = DBR_REQUEST_TYPE::DBR_UPDATEFIELD,
                    .onServerError =
                        [this](clsGenericRequest& request, const QString& text) {
                            // The poster's note comes first and the server's text on the next
                            // line: "Call back" and "Record locked" give "Call back:", a line
                            // break and "Record locked".
                            if (const auto record = firstDictation())
                                UpdateHoldNote(*record, posterNote(request) + QStringLiteral(":\r\n") + text);
                        }},
                   bErrorsEncountered, errorMessage, keepingAnswer(xmlResponse));
}

// Because internalError is set, a generic request that cannot be found is logged and closes the
// request; a handler with an empty internalError just returns in that case.
void clsDatabaseRequest::m_objOnlineSearch_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                             const QString& xmlResponse) {
    // Not asked again: a failure on the wire is kept like a server error.
    CompleteAnswer({.caller = handlerName("m_objOnlineSearch_RetrievalComplete"), .action = DBR_REQUEST_TYPE::DBR_SEARCHVALUES,
                    .retries = false, .internalError = internalError("Online Search")},
                   bErrorsEncountered, errorMessage, keepingAnswer(xmlResponse));
}

// closesOnError ends the whole request at a server error, so the timer is not enabled for a next
// action. The retry test comes earlier in CompleteAnswer, so a time-out is still tried again and
// does not close anything.
void clsDatabaseRequest::m_objDictationSearch_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                                const QString& xmlResponse) {
    CompleteAnswer({.caller = handlerName("m_objDictationSearch_RetrievalComplete"),
                    .action = DBR_REQUEST_TYPE::DBR_DICTATIONSEARCH, .closesOnError = true,
                    .internalError = internalError("Dictation Search")},
                   bErrorsEncountered, errorMessage, keepingAnswer(xmlResponse));
}

// With retries off and closesOnError on, each reported error ends the request, a time-out
// included: it passes the retry test by, is stored as an error and reaches CloseRequest.
void clsDatabaseRequest::m_objLinkDictation_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                              const QString& xmlResponse) {
    CompleteAnswer({.caller = handlerName("m_objLinkDictation_RetrievalComplete"), .action = DBR_REQUEST_TYPE::DBR_LINKDICTATION,
                    .closesOnError = true, .retries = false, .internalError = internalError("Link Dictation")},
                   bErrorsEncountered, errorMessage, keepingAnswer(xmlResponse));
}

// This end does not go through CompleteAnswer. It stores the error text before it tests for a
// time-out, and it removes the exception prefix from the text that goes into the note. Each way
// out takes one step: an answer enables the timer, a time-out goes to SetupRequestForRetry, and
// another error closes the request.
void clsDatabaseRequest::m_objUpdateDictFields_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                                 const QString& xmlResponse) {
    const QString caller = handlerName("m_objUpdateDictFields_RetrievalComplete");
    Procedure proc(context(), caller);
    const bool handled = proc.logged([&] {
        const auto request = objfnHandleVanillaGenericRequest(caller, DBR_REQUEST_TYPE::DBR_UPDATEDICTFIELDS);
        // The message is set before CloseRequest, so it is there when the request ends. Returning
        // true marks the case as handled; otherwise CloseAfterHandlerFailure would close the
        // request a second time.
        if (!request) {
            m_sGlobalErrorMessage = internalError("Update Dictation Fields");
            modAppTrace::GlobalErrorsLog(proc.source(), m_sGlobalErrorMessage, 2);
            CloseRequest();
            return true;
        }
        if (!bErrorsEncountered) {
            request->ResponseStrings()->Add(xmlResponse, QStringLiteral("1"));
            RequiredServer().EnableRequestTimer();
            return true;
        }
        GlobalTrace(caller, QStringLiteral("Error returned: ") + errorMessage);
        // The text stays in the generic request while the retry step decides.
        request->ErrorMessages()->Add(errorMessage, QString());
        // The return keeps the note step below from running, so a dictation is not marked with an
        // error for an update that goes to the retry step.
        if (::modQuillonClientUtils::bfnRequestTimeOutMessage(errorMessage)) {
            GlobalTrace(caller, QStringLiteral("Handling a communication error."));
            SetupRequestForRetry(errorMessage, request);
            return true;
        }
        // The note is an addition, as the error is already in ErrorMessages. It is made inside
        // ignoring so that trouble with the record or its file does not keep CloseRequest below
        // from being reached.
        proc.ignoring([&] {
            const QString note = posterNote(*request);
            const QString cleaned = modAppTrace::sfnRemoveExceptionPrefix(errorMessage);
            // A note "Call back" with the error "Record locked" gives two lines, joined by a colon
            // and a line break; without a note the text is just "Record locked".
            if (const auto record = firstDictation())
                UpdateHoldNote(*record, note.isEmpty() ? cleaned : note + QStringLiteral(":\r\n") + cleaned);
        });
        CloseRequest();
        return true;
    });
    if (!handled) CloseAfterHandlerFailure(caller);
}

// The notes come as a map from the utterance number, in decimal text, to the note. They are
// matched against the records this request holds: a record without an entry is left as it is, and
// an entry without a record is passed over. No generic request is looked up here.
void clsDatabaseRequest::m_objDictationInfo_RetrievalComplete(bool bErrorsEncountered, const rt::VbArray<QString>& errorMessages,
                                                              const QHash<QString, QString>& holdNotes,
                                                              qint16 utterancesCompleted) {
    Procedure proc(context(), handlerName("m_objDictationInfo_RetrievalComplete"));
    const bool handled = proc.logged([&] {
        if (bErrorsEncountered) {
            // When this gives true the handler leaves without enabling the timer. When it gives
            // false the timer is enabled and the request goes on, but no notes are set, as the
            // loop below is reached only without errors.
            if (bfnRetriedAfterListErrors(errorMessages, DBR_REQUEST_TYPE::DBR_GETDICTATIONINFO, utterancesCompleted,
                                          UTTERANCE_STATUS::US_CHECKEDOUT, UTTERANCE_STATUS_CODE::USCODE_DEFAULT))
                return true;
            RequiredServer().EnableRequestTimer();
            return true;
        }
        // Without a collection the loop runs over an empty vector, so nothing is set and the timer
        // is still enabled.
        for (const auto& record : m_colUtterances ? m_colUtterances->NewEnum()
                                                  : std::vector<std::shared_ptr<clsUtteranceObject>>{}) {
            // The same text serves twice: utterance 1042 is looked up in the map as "1042", and
            // its config file is found through sfnFileRootFromUtterance("1042") with .cfg added.
            const QString id = QString::number(record->UtteranceID());
            const auto note = holdNotes.constFind(id);
            if (note == holdNotes.constEnd()) continue;
            // The record in memory gets the note whether or not it has a config file. An entry
            // with an empty note is set too; only a missing entry leaves the old note alone.
            record->SetOriginalHoldNote(*note);
            // Only a dictation on this machine has a record file to bring up to date.
            proc.step();
            if (QFile::exists(sfnFileRootFromUtterance(id) + QStringLiteral(".cfg")))
                record->WriteObjectToConfigFile(record->ConfigFile());
        }
        RequiredServer().EnableRequestTimer();
        return true;
    });
    if (!handled) CloseAfterHandlerFailure(proc.source());
}

}  // namespace ReqServer
