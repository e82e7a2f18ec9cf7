/*
 * Two retrievers each send one request through the form they hold and pass the answer on as raw
 * text. For the work list, Init stores the values, getWorkAsync starts doDownload, and one of the
 * two quillonForm_ handlers later stores the text and fires RetrievalComplete. The locks retriever
 * takes the same path with fewer steps and keeps its own copy of the connection values. Callers
 * must run Init first, wait for the event, and then read the answer or the error from the object.
 */
#include "ListRequests.h"

#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace clientlib {

using modAppTrace::GlobalTrace;
using trace::Procedure;

// The values are only stored here. The work queue mode is kept as the caller gave it and is mapped
// to the servlet's value when doDownload sends the request.
void workRetriever::Init(const QString& servletURL, qint16 includeAllWork, qint16 LocationID, const QString& login,
                         const http::MaskedSecret& password, qint16 maxDesired, qint16 nWorkQueueMode,
                         const QString& sRDRTranscriptionist, const QString& sIncludeViewing,
                         const QString& sIncludeViewed, const QString& sRDRReviewer, bool bUseMTReview) {
    storeConnection(servletURL, login, password);
    m_nIncludeAll = includeAllWork;
    m_nLocationID = LocationID;
    m_nMaxDesired = maxDesired;
    m_nWorkQueueMode = nWorkQueueMode;
    m_sRDRTranscriptionist = sRDRTranscriptionist;
    m_sIncludeViewing = sIncludeViewing;
    m_sIncludeViewed = sIncludeViewed;
    m_sRDRReviewer = sRDRReviewer;
    m_bUseMTReview = bUseMTReview;
}

bool workRetriever::getWorkAsync() {
    Procedure proc(ctx(), QStringLiteral("workRetriever.getWorkAsync"));
    // Without initialisation no request starts and no event is fired from here. getErrorMessage
    // gives an empty string in that state too, so the false result is the caller's only sign.
    if (!m_bInitialized) return false;
    return startRequest(proc, [&] { doDownload(); });
}

// With m_nMaxDesired at -1 and a trace level of 3, response tracing goes off before the request is
// sent. At level 4, or with a limit of 0 or more, the switch is left alone.
void workRetriever::doDownload() {
    Procedure proc(QStringLiteral("workRetriever.doDownload"));
    proc.inner([&] {
        // A whole work list is kept out of the trace unless the trace level asks for everything.
        if (m_nMaxDesired < 0 && ctx().appTrace().traceLevel <= 3) library().traceResponses = false;
        const qint16 mode = modQuillonClientUtils::MapModeToServlet(m_nWorkQueueMode, m_bUseMTReview);
        proc.step();
        quillonForm().getWork(m_servletURL, m_nIncludeAll, m_nLocationID, m_login, m_password, m_nMaxDesired, mode,
                              m_sRDRTranscriptionist, m_sIncludeViewing, m_sIncludeViewed, m_sRDRReviewer);
    });
}

void workRetriever::raiseRetrievalComplete(const Procedure& proc) {
    const QString source = proc.source();
    GlobalTrace(source, QStringLiteral("Raising RetrievalComplete event."));
    // Failure is judged by the stored text alone, so m_sErrorMessage must be set before this runs.
    // The flag is a named local because the event hands it to its handlers by reference.
    bool errors = !m_sErrorMessage.isEmpty();
    RetrievalComplete.fire(errors);
    GlobalTrace(source, QStringLiteral("Raised RetrievalComplete event."));
}

void workRetriever::quillonForm_RequestComplete(QString& xmlResponse) {
    Procedure proc(ctx(), QStringLiteral("workRetriever.quillonForm_RequestComplete"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Response returned."));
        // This undoes the switch-off in doDownload. It comes before the event, so a handler that
        // starts another retrieval can switch tracing off again without this line overriding it.
        library().traceResponses = true;
        // The text is copied before the form is released, since the reference may point into the
        // form.
        m_sXMLResponse = xmlResponse;
        releaseForm();
        raiseRetrievalComplete(proc);
    });
}

void workRetriever::quillonForm_RequestError(QString& servletErrorMessage) {
    Procedure proc(ctx(), QStringLiteral("workRetriever.quillonForm_RequestError"));
    proc.topLevel([&] {
        library().traceResponses = true;
        m_sErrorMessage = servletErrorMessage;
        raiseRetrievalComplete(proc);
    });
}

void clsLocksRetriever::Init(const QString& sServletURL, const QString& sLogin, const http::MaskedSecret& sPassword,
                             const QString& sLocationID) {
    m_sServletURL = sServletURL;
    m_sLogin = sLogin;
    m_sPassword = sPassword;
    m_sLocationID = sLocationID;
}

bool clsLocksRetriever::GetLockedDictationsAsync() {
    trace::ContextScope scope(ctx());
    quillonForm().GetLockedDictations(m_sServletURL, m_sLogin, m_sPassword, m_sLocationID);
    return false;
}

void clsLocksRetriever::quillonForm_RequestComplete(QString& responseString) {
    trace::ContextScope scope(ctx());
    // The text is moved out, so the caller must not count on the string's content afterwards.
    m_sXMLResponse = std::move(responseString);
    RequestComplete.fire(m_bErrorsEncountered);
}

void clsLocksRetriever::quillonForm_RequestError(QString& sErrorMessage) {
    trace::ContextScope scope(ctx());
    m_bErrorsEncountered = true;
    m_sErrorMessage = sErrorMessage;
    // Handlers get a local here, so a handler that changes the argument leaves
    // m_bErrorsEncountered as it was set above.
    bool errors = true;
    RequestComplete.fire(errors);
}

}  // namespace clientlib
