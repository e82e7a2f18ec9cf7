#include "clsDatabaseRequest.h"

#include "ServerLink.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using trace::Procedure;

clsDatabaseRequest::clsDatabaseRequest() : m_objStatusString(std::make_shared<clsStatusString>()) {}

clsDatabaseRequest::~clsDatabaseRequest() {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.Terminate"));
    proc.ignoring([&] { modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Terminating DBRequest: ") + m_sID); });
}

void clsDatabaseRequest::ConstructDescription() {
    m_sDescription = QStringLiteral("Description undefined.  Completion Action Number = ") +
                     QString::number(qint32(m_eCompletionAction));
}

QString clsDatabaseRequest::Description(DBR_REQUEST_STATE eState) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.Description"));
    return proc.topLevel([&] {
        const QString request = QStringLiteral("Request ") + m_sID;
        const QString errors = sfnErrorMessagesAsOneString();
        switch (eState) {
        case DBR_REQUEST_STATE::AddedToQueue:
            return request + QStringLiteral(" added to queue: ") + m_sDescription;
        case DBR_REQUEST_STATE::Initiated:
            return request + QStringLiteral(" started: ") + m_sDescription;
        case DBR_REQUEST_STATE::Completed:
            if (errors.isEmpty()) return request + QStringLiteral(" completed successfully: ") + m_sDescription;
            return request + QStringLiteral(" completed with errors.\r\n\t\tOriginal request: ") + m_sDescription +
                   QStringLiteral(".  The errors were: \r\n") + errors;
        case DBR_REQUEST_STATE::Discarded:
            return request + QStringLiteral(" discarded: ") + m_sDescription;
        case DBR_REQUEST_STATE::TimedOut:
            return request + QStringLiteral(" timed out on try number: ") + QString::number(m_nRetries) +
                   QStringLiteral(": \r\n\t\t\t") + m_sDescription;
        case DBR_REQUEST_STATE::RawDesc:
            return m_sDescription;
        }
        return QString();
    });
}

QString clsDatabaseRequest::sfnErrorMessagesAsOneString() const {
    QString text = m_sGlobalErrorMessage.isEmpty() ? QString() : QStringLiteral("\t\t\t") + m_sGlobalErrorMessage;
    if (!m_colUtterances) return text;
    for (const auto& record : m_colUtterances->NewEnum()) {
        const QString error = record->ErrorString();
        if (error.isEmpty()) continue;
        modAppTrace::GlobalTrace(QStringLiteral("clsDatabaseRequest.sfnErrorMessagesAsOneString"), error);
        text += (text.isEmpty() ? QStringLiteral("\t\t\t") : QStringLiteral("\r\n\t\t\t")) + error;
    }
    return text;
}

void clsDatabaseRequest::SetupRequestList(const std::optional<ActionList>& arrRequests) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.SetupRequestList"));
    proc.topLevel([&] {
        proc.step();
        if (!arrRequests) rt::raise(rt::err::SubscriptOutOfRange);
        if (arrRequests->size() > 32767) rt::raise(rt::err::Overflow);
        m_nNumRequests = qint16(arrRequests->size());
        m_arrRequests = *arrRequests;
        m_nCurrentRequest = 0;
    });
}

void clsDatabaseRequest::Run() {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.Run"));
    try {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Entering sub."));
        m_bActive = true;
        proc.step();
        if (m_nCurrentRequest >= m_nNumRequests) rt::raise(rt::err::SubscriptOutOfRange);
        m_eCurrentAction = DBR_REQUEST_TYPE(m_arrRequests[m_nCurrentRequest]);
        ++m_nCurrentRequest;
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Incremented m_nCurrentRequest to: ") +
                                                    QString::number(m_nCurrentRequest) + QStringLiteral(".  NumActions: ") +
                                                    QString::number(m_nNumRequests));
        proc.step();
        RequiredServer().StartAction(*this, m_eCurrentAction);
    } catch (...) {
        // Reported as any top-level error; the request then ends with it, so the queue goes on.
        const rt::Error error = rt::currentAsError();
        QString text = proc.topLevelText(error);
        modAppTrace::ErrMsgBox(text, 4114, QStringLiteral("Error"), true);
        m_sGlobalErrorMessage = error.description();
        CloseRequest();
    }
}

qint16 clsDatabaseRequest::ActionsRemaining() const {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.ActionsRemaining"));
    const qint16 remaining = qint16(m_nNumRequests - m_nCurrentRequest);
    proc.ignoring([&] { modAppTrace::GlobalTrace(proc.source(), QStringLiteral(" = ") + QString::number(remaining)); });
    return remaining;
}

void clsDatabaseRequest::DeActivate() {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.DeActivate"));
    proc.topLevel([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Entering sub. ID = ") + m_sID);
        if (m_bTruncated)
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Request ") + m_sID + QStringLiteral(" was truncated."));
        proc.step();
        RequiredServer().StopIdleWatch();
        m_bActive = false;
        proc.step();
        RequiredServer().Fire_DatabaseRequestComplete(shared_from_this());
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Exiting sub."));
    });
}

void clsDatabaseRequest::TruncateRequest() {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.TruncateRequest"));
    proc.logged([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Truncating request ") + m_sID);
        m_bTruncated = true;
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Calling gobjReqServer.MakeNewFormHandler directly"));
        proc.step();
        RequiredServer().MakeNewFormHandler();
        m_sGlobalErrorMessage = QStringLiteral("Request truncated.");
        CloseRequest();
    });
}

void clsDatabaseRequest::CloseRequest() {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.CloseRequest"));
    proc.logged([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("m_nNumRequests = ") + QString::number(m_nNumRequests));
        m_nCurrentRequest = m_nNumRequests;
        proc.step();
        RequiredServer().EnableRequestTimer();
    });
}

}  // namespace ReqServer
