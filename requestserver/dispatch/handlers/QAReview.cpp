// The ends of the QA review and pending-reason actions: the single answers, the grade
// upload and download, the pending-reason download and the review permissions.
#include "../ServerLink.h"
#include "../clsDatabaseRequest.h"
#include "CompletionSteps.h"

#include "platform/runtime/Convert.h"
#include "requestserver/requests/ServerUtils.h"
#include "shared/enums/RecordEnums.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using modAppTrace::GlobalTrace;
using trace::Procedure;
using steps::handlerName;
using steps::internalError;
using steps::keepingAnswer;

namespace {

// Ends the QA requests in two ways. Those with a single answer describe themselves to
// CompleteAnswer and hand it a success step, which keeps the answer, writes it to disk or, as
// built here, only traces it. Those over a list of dictations first offer errors to
// bfnRetriedAfterListErrors, then store what arrived and enable the request timer; if their body
// does not run through, they close the request. The function returned here copies the caller but
// holds only a pointer to the name, so pass a string literal.
std::function<void(clsGenericRequest&)> tracingSuccess(const QString& caller, const char* name) {
    return [caller, name](clsGenericRequest&) {
        GlobalTrace(caller, QStringLiteral("Completed ") + QLatin1String(name) + QStringLiteral(" request successfully."));
    };
}

}  // namespace

// Fields not named in the initialiser keep the defaults of their struct; the criteria handlers
// below set them. Designated initialisers have to follow the order in which the fields are
// declared.
void clsDatabaseRequest::m_objAverageQAGrade_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                               const QString& xmlResponse) {
    CompleteAnswer({.caller = handlerName("m_objAverageQAGrade_RetrievalComplete"), .action = DBR_REQUEST_TYPE::DBR_GETAVERAGESCORE,
                    .internalError = internalError("Average QA Grade")},
                   bErrorsEncountered, errorMessage, keepingAnswer(xmlResponse));
}

// This handler and the next two differ from the average grade only in their caller, action and
// error text, so a change to one probably belongs in all four.
void clsDatabaseRequest::m_objNumReviews_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                           const QString& xmlResponse) {
    CompleteAnswer({.caller = handlerName("m_objNumReviews_RetrievalComplete"), .action = DBR_REQUEST_TYPE::DBR_GETNUMREVIEWS,
                    .internalError = internalError("NumReviews")},
                   bErrorsEncountered, errorMessage, keepingAnswer(xmlResponse));
}

void clsDatabaseRequest::m_objRDRTranscriptionists_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                                     const QString& xmlResponse) {
    CompleteAnswer({.caller = handlerName("m_objRDRTranscriptionists_RetrievalComplete"),
                    .action = DBR_REQUEST_TYPE::DBR_GETRDRTRANSCRIPTIONISTS, .internalError = internalError("RDRTranscriptionists")},
                   bErrorsEncountered, errorMessage, keepingAnswer(xmlResponse));
}

void clsDatabaseRequest::m_objRDRReviewers_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                             const QString& xmlResponse) {
    CompleteAnswer({.caller = handlerName("m_objRDRReviewers_RetrievalComplete"), .action = DBR_REQUEST_TYPE::DBR_GETRDRREVIEWERS,
                    .internalError = internalError("RDRReviewers")},
                   bErrorsEncountered, errorMessage, keepingAnswer(xmlResponse));
}

// Unlike the plain answers, an error here gets a prefix and closes the request, and a success goes
// to disk instead of into the request. The lambda captures xmlResponse by reference, so it must be
// run before this handler returns; a stored copy would refer to a parameter that may be gone.
void clsDatabaseRequest::m_objQAGradeCriteria_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                                const QString& xmlResponse) {
    CompleteAnswer({.caller = handlerName("m_objQAGradeCriteria_RetrievalComplete"), .action = DBR_REQUEST_TYPE::DBR_GETGRADECRITERIA,
                    .errorsInRequest = true,
                    .errorPrefix = QStringLiteral("Unexpected internal error: Could not retrieve Grading Criteria.  Error returned: "),
                    .closesOnError = true, .internalError = internalError("GetGradeCriteria")},
                   bErrorsEncountered, errorMessage,
                   [&](clsGenericRequest&) { WriteAppFeaturesToDisk(QStringLiteral("QAGradeCriteria"), xmlResponse); });
}

// Handled like the grading criteria, by-reference capture included, but stored under its own name
// so that the two sets of criteria stay apart.
void clsDatabaseRequest::m_objPRCriteria_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                           const QString& xmlResponse) {
    CompleteAnswer({.caller = handlerName("m_objPRCriteria_RetrievalComplete"), .action = DBR_REQUEST_TYPE::DBR_GETPENDINGCRITERIA,
                    .errorsInRequest = true,
                    .errorPrefix = QStringLiteral("Unexpected internal error: Could not retrieve Pending Criteria.  Error returned: "),
                    .closesOnError = true, .internalError = internalError("Pending Criteria")},
                   bErrorsEncountered, errorMessage,
                   [&](clsGenericRequest&) { WriteAppFeaturesToDisk(QStringLiteral("PendingCriteria"), xmlResponse); });
}

// The server sends no XML for a score, so success is only traced. The caller's name is kept in a
// variable because both the description and the success step need it.
void clsDatabaseRequest::m_objQAScore_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage) {
    const QString caller = handlerName("m_objQAScore_RetrievalComplete");
    CompleteAnswer({.caller = caller, .action = DBR_REQUEST_TYPE::DBR_QASCORE, .internalError = internalError("QAScore")},
                   bErrorsEncountered, errorMessage, tracingSuccess(caller, "QAScore"));
}

void clsDatabaseRequest::m_objRemoveQAReview_RequestComplete(bool bErrorsEncountered, const QString& errorMessage) {
    const QString caller = handlerName("m_objRemoveQAReview_RequestComplete");
    CompleteAnswer({.caller = caller, .action = DBR_REQUEST_TYPE::DBR_REMOVEQAREVIEW, .internalError = internalError("RemoveQAReview")},
                   bErrorsEncountered, errorMessage, tracingSuccess(caller, "RemoveQAReview"));
}

// Passes its own fixed action to the retry check, where the two downloads below pass
// m_eCurrentAction. Errors that lead to no retry do not stop the flow: the timer is enabled as
// after a success.
void clsDatabaseRequest::m_objUploadQAG_RetrievalComplete(bool bErrorsEncountered, const rt::VbArray<QString>& errorMessages,
                                                          qint16 utterancesCompleted) {
    Procedure proc(context(), handlerName("m_objUploadQAG_RetrievalComplete"));
    const bool handled = proc.logged([&] {
        if (bErrorsEncountered && bfnRetriedAfterListErrors(errorMessages, DBR_REQUEST_TYPE::DBR_UPLOADQAG, utterancesCompleted,
                                                            UTTERANCE_STATUS::US_NOCHANGE, UTTERANCE_STATUS_CODE::USCODE_DEFAULT))
            return true;
        RequiredServer().EnableRequestTimer();
        return true;
    });
    // Both returns of the body give true, so false means that it did not reach its end. The timer
    // may then still be off, and the request is closed instead of being left waiting.
    if (!handled) CloseAfterHandlerFailure(proc.source());
}

// Cuts the dictation number out of the text of a refusal, or returns an empty string when the text
// has another form. From "No access to dictation: 4711 version 2" it keeps the part before
// "version", then what follows "dictation:", and trims that to "4711". The marker has to stand
// before the first "version", in any case of letters.
QString clsDatabaseRequest::sfnRefusedQAGDictation(const QString& sError) {
    // The traces carry the name of the download handler, the method that calls this one.
    const QString source = QStringLiteral("clsDatabaseRequest.m_objDownloadQAG_RetrievalComplete");
    const qsizetype version = sError.indexOf(QStringLiteral("version"), 0, Qt::CaseInsensitive);
    if (version < 0) {
        GlobalTrace(source, QStringLiteral("Error doesn't contain 'version'.  Cannot parse"));
        return QString();
    }
    const QString before = sError.left(version);
    const QString marker = QStringLiteral("dictation:");
    const qsizetype at = before.indexOf(marker, 0, Qt::CaseInsensitive);
    if (at < 0) {
        GlobalTrace(source, QStringLiteral("Error doesn't contain 'dictation:'.  Cannot parse"));
        return QString();
    }
    QString key = before.mid(at + marker.size());
    // If the marker occurs twice, the first dictation counts: " 12 dictation: 34 " is cut to " 12
    // ", which trims to "12".
    const qsizetype next = key.indexOf(marker, 0, Qt::CaseInsensitive);
    if (next >= 0) key.truncate(next);
    // The key is not checked for digits here; WriteDictationAnswer does that before it builds a
    // path from it.
    return key.trimmed();
}

// The order matters: first the retry check, then the empty files for refused grades, then the
// grades that arrived. No saving step is given to the retry check, unlike in the header retrieval,
// so this handler writes nothing when a retry takes over.
void clsDatabaseRequest::m_objDownloadQAG_RetrievalComplete(bool bErrorsEncountered, const rt::VbArray<QString>& errorMessages,
                                                            const rt::VbArray<QString>& xmlResponses,
                                                            qint16 utterancesCompleted) {
    Procedure proc(context(), handlerName("m_objDownloadQAG_RetrievalComplete"));
    const bool handled = proc.logged([&] {
        if (bErrorsEncountered) {
            if (bfnRetriedAfterListErrors(errorMessages, m_eCurrentAction, utterancesCompleted, UTTERANCE_STATUS::US_NOCHANGE,
                                          UTTERANCE_STATUS_CODE::USCODE_DEFAULT)) {
                GlobalTrace(proc.source(), QStringLiteral("TimeoutOccurred"));
                return true;
            }
            // Each dictation whose grades the user may not see gets an empty grade file,
            // wherever its refusal stands in the list.
            for (qint32 i = errorMessages.LBound(); errorMessages.IsDimensioned() && i <= errorMessages.UBound(); ++i) {
                // Other errors are passed over here; only a refused permission leads to an empty
                // grade file.
                if (!modQuillonClientUtils::bfnMTReviewSGViolation(errorMessages(i))) continue;
                GlobalTrace(proc.source(), QStringLiteral("User doesn't have permission to download QAG file"));
                const QString key = sfnRefusedQAGDictation(errorMessages(i));
                // A refusal whose number could not be read creates no file, and the loop goes on
                // to the next message.
                if (!key.isEmpty()) CreateEmptyQAGFile(key);
            }
        }
        // The grades that arrived are written, also beside another dictation's failure.
        proc.step();
        // Comes after the empty files, so a grade that did arrive replaces one. Slots without an
        // answer and records with an error are skipped in WriteListedAnswers, which leaves the
        // empty files of those dictations in place.
        WriteQAGFiles(xmlResponses, utterancesCompleted);
        RequiredServer().EnableRequestTimer();
        return true;
    });
    if (!handled) CloseAfterHandlerFailure(proc.source());
}

// Follows the grade download without the step for refusals: a dictation that was refused its
// reasons gets no empty file in their place.
void clsDatabaseRequest::m_objDownloadPRs_RetrievalComplete(bool bErrorsEncountered, const rt::VbArray<QString>& errorMessages,
                                                            const rt::VbArray<QString>& xmlResponses,
                                                            qint16 utterancesCompleted) {
    Procedure proc(context(), handlerName("m_objDownloadPRs_RetrievalComplete"));
    const bool handled = proc.logged([&] {
        if (bErrorsEncountered && bfnRetriedAfterListErrors(errorMessages, m_eCurrentAction, utterancesCompleted,
                                                            UTTERANCE_STATUS::US_NOCHANGE, UTTERANCE_STATUS_CODE::USCODE_DEFAULT)) {
            GlobalTrace(proc.source(), QStringLiteral("TimeoutOccurred"));
            return true;
        }
        proc.step();
        // With errors but no retry, the reasons that did arrive are still written; a dictation
        // without an answer keeps the file it had.
        WritePRFiles(xmlResponses, utterancesCompleted);
        RequiredServer().EnableRequestTimer();
        return true;
    });
    if (!handled) CloseAfterHandlerFailure(proc.source());
}

// Takes the permissions as a table keyed by dictation and version, and brings each matching record
// and its config file up to date. The retry check is given US_CHECKEDOUT here, where the other
// list handlers of the QA actions give US_NOCHANGE.
void clsDatabaseRequest::m_objGetDictPermissions_RetrievalComplete(bool bErrorsEncountered,
                                                                   const rt::VbArray<QString>& errorMessages,
                                                                   qint16 utterancesCompleted,
                                                                   const QHash<QString, QString>& permissions) {
    Procedure proc(context(), handlerName("m_objGetDictPermissions_RetrievalComplete"));
    const bool handled = proc.logged([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub."));
        if (bErrorsEncountered && bfnRetriedAfterListErrors(errorMessages, DBR_REQUEST_TYPE::DBR_GETDICTPERMISSIONS,
                                                            utterancesCompleted, UTTERANCE_STATUS::US_CHECKEDOUT,
                                                            UTTERANCE_STATUS_CODE::USCODE_DEFAULT)) {
            GlobalTrace(proc.source(), QStringLiteral("handling timeout"));
            return true;
        }
        GlobalTrace(proc.source(), QStringLiteral("Updating the permissions of utterance objects"));
        // A dictation the server refused keeps its permission; the others take theirs.
        for (const auto& record : m_colUtterances ? m_colUtterances->NewEnum()
                                                  : std::vector<std::shared_ptr<clsUtteranceObject>>{}) {
            // The check for an error comes before the lookup, so even an answer present for such a
            // dictation is not applied.
            if (!record->ErrorString().isEmpty()) continue;
            const QString id = QString::number(record->UtteranceID());
            // Number and version both have to match: dictation 4711 in version 2 is looked up as
            // "4711.2", and an answer for "4711.1" is not taken for it.
            const auto answer = permissions.constFind(id + QLatin1Char('.') + record->DocumentVersion());
            // Without an answer neither the permission nor the config file is touched.
            if (answer == permissions.constEnd()) continue;
            GlobalTrace(proc.source(), QStringLiteral("found permissions for dictationid ") + id);
            // Caught for each record, so that one unreadable value does not keep the remaining
            // dictations from their permissions. The config file is still written afterwards.
            try {
                record->SetHasMTReviewSGPermission(rt::CBool(*answer));
            } catch (const rt::Error&) {
                // An answer that is no Boolean leaves the permission as it was.
            }
            proc.step();
            // A record without a config file gets a default one, such as Local_4711.cfg in the
            // Downloads folder. The path is stored in the record, so the write below and later
            // ones use the same file.
            if (record->ConfigFile().isEmpty())
                record->SetConfigFile(modAppTrace::AppPath() + QStringLiteral("/Downloads/Local_") + id + QStringLiteral(".cfg"));
            // Written after the permission is set, so that the file holds the new value.
            record->WriteObjectToConfigFile(record->ConfigFile());
        }
        RequiredServer().EnableRequestTimer();
        return true;
    });
    // A failure partway through the records ends here; those already handled keep their new
    // permission and file.
    if (!handled) CloseAfterHandlerFailure(proc.source());
}

}  // namespace ReqServer
