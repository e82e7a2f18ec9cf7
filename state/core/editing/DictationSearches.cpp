// The online patient search and the dictation search, each answered to the editor with its
// results.
#include "state/core/clsStateMain.h"
#include "state/core/loginfollowup/FollowUpSupport.h"
#include "state/core/editing/OperationAnswers.h"
#include "state/core/StateTrace.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

using ReqServer::clsDatabaseRequest;
using A = DBR_REQUEST_TYPE;

namespace {

const QString kSearchWarning = QStringLiteral("Online search posted on upload priority queue");

// Writes at the heavy-debug level, kept apart from trace2 because the search texts passed to it
// identify patients.
void trace4(const QString& source, const QString& message) {
    modAppTrace::GlobalTrace(source, message, TRACE_LEVEL::tlHEAVYDEBUG);
}

}  // namespace

// Sends the search on the upload-priority or the high-priority queue and returns at once.
// HandleOnlineSearchResults later matches the answer to its dictation through the parameters
// stored on the request here.
void clsStateMain::PostOnlineSearch(const QString& sUtteranceID, const QString& sParameterString, bool bUseUploadQueue) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PostOnlineSearch"));
    proc.topLevel([&] {
        // The same queue value must go to both NewRequestSpec and PostDBR, so it is chosen once.
        const DBRQUEUE queue = bUseUploadQueue ? DBRQUEUE::qUploadPriority : DBRQUEUE::qHighPriority;
        if (bUseUploadQueue)
            if (auto* upload = Server(DBRQUEUE::qUploadPriority)) upload->SetAdditionalCommWarning(kSearchWarning);
        proc.step();
        auto spec = NewRequestSpec(queue);
        spec->SetActions({qint32(A::DBR_SEARCHVALUES)});
        spec->SetMaxRetries(0);
        spec->SetLocation(CurrentLocation());
        trace2(proc.source(), QStringLiteral("Sending Online Search request for utterance  ") + sUtteranceID);
        // HandleOnlineSearchResults reads utteranceID and useUploadQueue back by these exact
        // names, so a name changed here must change there too. The flag travels as the text "True"
        // or "False" and is read back as a boolean.
        const auto generic = followup::add(*spec, A::DBR_SEARCHVALUES,
                                           {{sUtteranceID, QStringLiteral("utteranceID")},
                                            {sParameterString, QStringLiteral("paramString")},
                                            {bUseUploadQueue ? QStringLiteral("True") : QStringLiteral("False"),
                                             QStringLiteral("useUploadQueue")}});
        generic->SetTag(sUtteranceID);
        // Patients' names and numbers: only in the heavy-debug trace.
        trace4(proc.source(), QStringLiteral("Online Search Values Parameters: ") + sParameterString);
        PostDBR(spec, QNC_COMPLETION_ACTION::CA_ONLINESEARCH, queue);
    });
}

// Checks in order the error of the whole request, whether the searched dictation is still the
// edited one, and the error of the search itself. Only after these is the stored answer used.
void clsStateMain::HandleOnlineSearchResults(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleOnlineSearchResults"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        QString global = objDatabaseRequest.GlobalErrorMessage();
        if (!global.isEmpty()) {
            trace2(proc.source(), QStringLiteral(" Global Error Message = ") + global);
            bool bIsError = true;
            // Fired without comparing the dictation, as the id is not read from the request until
            // further down.
            SearchResults.fire(global, bIsError);
            return;
        }
        proc.step();
        const auto generic = followup::take(objDatabaseRequest, A::DBR_SEARCHVALUES);
        // The flag sent with the search tells whether the upload queue was used; if so, the
        // warning set by PostOnlineSearch is replaced with an empty one. This comes before the
        // check for a closed dictation, so a late answer clears it too.
        if (followup::boolParameter(generic, QStringLiteral("useUploadQueue"), false))
            if (auto* upload = Server(DBRQUEUE::qUploadPriority)) upload->SetAdditionalCommWarning(QString());
        const QString id = followup::textParameter(generic, QStringLiteral("utteranceID"));
        // Results must not land in another dictation. If the search went out for 1200 and the
        // editor has since opened 1300, "1200" differs from "1300" and the answer is dropped
        // without an event. The ids are compared as text.
        if (id != m_sCurrentlyEditedUtterance) {
            trace2(proc.source(), QStringLiteral("Search results for utterance ") + id +
                                      QStringLiteral(" returned after the dictation had been closed"));
            return;
        }
        if (followup::errorCount(generic) > 0) trace2(proc.source(), QStringLiteral("Local Error Occurred = ") + followup::firstError(generic));
        proc.step();
        // An error on the search wins over any stored response. Without an error, firstAnswer
        // gives the first response, or an error text naming proc.line() when none was stored.
        auto outcome = followup::errorCount(generic) > 0 ? operations::Outcome{followup::firstError(generic), true}
                                                         : operations::firstAnswer(generic, proc.line());
        SearchResults.fire(outcome.text, outcome.isError);
    });
}

// Unlike the online search, this one is tied to no dictation, so its answer is not compared with
// the edited one when it comes back.
void clsStateMain::PostDictationSearch(const QString& sSearchParameters) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PostDictationSearch"));
    proc.topLevel([&] {
        auto spec = NewRequestSpec(DBRQUEUE::qHighPriority);
        spec->SetActions({qint32(A::DBR_DICTATIONSEARCH)});
        spec->SetMaxRetries(0);
        // Medical record numbers and names: only in the heavy-debug trace.
        trace4(proc.source(), QStringLiteral("Sending dictation search request  ") + sSearchParameters);
        // The whole search text travels as one parameter and is also the tag of the request.
        followup::add(*spec, A::DBR_DICTATIONSEARCH, {{sSearchParameters, QStringLiteral("searchParameters")}})
            ->SetTag(sSearchParameters);
        const QString text = QStringLiteral("Dictation Search Value Parameters: ") + sSearchParameters;
        // The productivity log receives the same text as the trace, search values included.
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letStartHL7SearchRequest, text);
        trace4(proc.source(), text);
        spec->SetLocation(CurrentLocation());
        proc.step();
        PostDBR(spec, QNC_COMPLETION_ACTION::CA_DICTATIONSEARCH, DBRQUEUE::qHighPriority);
    });
}

// Fires either an error or the first stored response. Errors are looked for before the pause
// check, so a paused session still hears of a failed search while a good answer is dropped.
void clsStateMain::HandleDictationSearch(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleDictationSearch"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        const auto generic = followup::take(objDatabaseRequest, A::DBR_DICTATIONSEARCH);
        // Stays empty when neither the request nor the search reports an error; a value here is
        // therefore always a failure.
        auto outcome = operations::errorOf(objDatabaseRequest, generic);
        if (outcome) {
            trace2(proc.source(), QStringLiteral("Error of the dictation search = ") + outcome->text);
        } else {
            // A paused session takes no answer; the user searches again.
            if (m_bUIDisabled) return;
            proc.step();
            outcome = operations::firstAnswer(generic, proc.line());
        }
        // The outcome holds a value on both paths that reach this line: the error found above or
        // what firstAnswer returned.
        DictationSearchResults.fire(outcome->text, outcome->isError);
    });
}

}  // namespace QNMTState
