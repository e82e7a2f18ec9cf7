#include "ServerRequest.h"

#include "shared/trace/modAppTrace.h"

namespace clientlib {

using modAppTrace::GlobalTrace;
using trace::Procedure;

bool ServerRequest::handOver(Procedure& proc, Reporting reporting, const std::function<void()>& send) {
    GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
    if (!m_bInitialized) return false;
    return startRequest(proc, send, reporting);
}

// The handlers are named after the member that holds the form.
QString ServerRequest::handlerName(const QString& event) const {
    return m_className + (m_shape == Shape::Small ? QStringLiteral(".m_frmPenman_") : QStringLiteral(".quillonForm_")) + event;
}

void ServerRequest::post(const QString& body, const QString& errorPrefix) {
    quillonForm().PostRequest(m_servletURL, m_login, m_password, body, errorPrefix, true, QString(), false);
}

void ServerRequest::completeFileAnswer() {
    releaseForm();
    raiseCompletion(!m_sErrorMessage.isEmpty());
}

void ServerRequest::quillonForm_RequestComplete(QString& response) {
    Procedure proc(ctx(), handlerName(QStringLiteral("RequestComplete")));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Response returned."));
        if (m_shape == Shape::Small)
            m_sXMLResponse = std::move(response);
        else
            m_sXMLResponse = response;
        releaseForm();
        GlobalTrace(proc.source(), QStringLiteral("Raising RetrievalComplete event."));
        // The handler may release this object: nothing of it is touched afterwards.
        raiseCompletion(!m_sErrorMessage.isEmpty());
        GlobalTrace(proc.source(), QStringLiteral("Raised RetrievalComplete event."));
    });
}

void ServerRequest::quillonForm_RequestError(QString& message) {
    Procedure proc(ctx(), handlerName(QStringLiteral("RequestError")));
    proc.topLevel([&] {
        m_sErrorMessage = message;
        GlobalTrace(proc.source(), QStringLiteral("Message: ") + message);
        if (m_shape == Shape::Small) releaseForm();
        raiseCompletion(!m_sErrorMessage.isEmpty());
    });
}

}  // namespace clientlib
