#include "sourceController.h"

#include "FileAnswer.h"
#include "FormBody.h"

#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include "platform/xml/Dom.h"

#include <utility>

namespace clientlib {

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {
const QString kNotLatest =
    QStringLiteral("This is not the latest version of the document. You can only work on the latest version in this mode.");
}

void sourceController::Init(const QString& servletURL, CONTROL_OPERATION operation, const QString& login,
                            const QString& password, bool bUsePendingReasons, const QString& sHoldNote,
                            const QString& sClientMachine, qint16 nWorkQueueMode,
                            const QVariant& sPendedDictationOwnerID, bool bUseMTReview) {
    storeConnection(servletURL, login, password);
    m_eOperation = operation;
    m_bUsePendingReasons = bUsePendingReasons;
    m_sHoldNote = sHoldNote;
    m_sClientMachine = sClientMachine;
    m_nWorkQueueMode = nWorkQueueMode;
    m_sPendedDictationOwnerID = sPendedDictationOwnerID.toString();
    m_bUseMTReview = bUseMTReview;
}

bool sourceController::controlSourceAsync(const rt::VbArray<UtteranceInfo>& fileList) {
    Procedure proc(ctx(), QStringLiteral("sourceController.controlSourceAsync"));
    return startWalk(proc, fileList, 1, [&] { doRequest(); });
}

void sourceController::doRequest() {
    Procedure proc(QStringLiteral("sourceController.doRequest"));
    proc.inner([&] {
        const qint16 mode = modQuillonClientUtils::MapModeToServlet(m_nWorkQueueMode, m_bUseMTReview);
        const UtteranceInfo& entry = current();
        const QString linked = entry.IsAddendum ? QString() : entry.LinkedDocumentID;
        GlobalTrace(proc.source(), QStringLiteral("DocumentVersion=") + entry.DocumentVersion);
        proc.step();
        if (m_eOperation == CONTROL_OPERATION::OP_CHECKINWITHPENDING) {
            GlobalTrace(proc.source(), QStringLiteral("Checkin dictation ") + QString::number(entry.UtteranceID) +
                                           QStringLiteral(" with pending note: ") + m_sHoldNote + QStringLiteral("+++"),
                        TRACE_LEVEL::tlHEAVYDEBUG);
            quillonForm().controlFile(m_servletURL, entry.LocationID, entry.UtteranceID, qint32(m_eOperation), m_login,
                                      m_password, mode, entry.DocumentVersion, m_bUsePendingReasons, m_sHoldNote,
                                      QString(), linked, m_sPendedDictationOwnerID);
        } else {
            quillonForm().controlFile(m_servletURL, entry.LocationID, entry.UtteranceID, qint32(m_eOperation), m_login,
                                      m_password, mode, entry.DocumentVersion, m_bUsePendingReasons, QString(),
                                      m_sClientMachine, linked, QStringLiteral("-1"));
        }
    });
}

void sourceController::quillonForm_RequestComplete(QString& response) {
    Procedure proc(ctx(), QStringLiteral("sourceController.quillonForm_RequestComplete"));
    proc.topLevel([&] {
        if (m_sRefusalBeingChecked) return answerStateCheck(proc, response);
        // An error document sent with a success status is a refusal all the same.
        if (const std::optional<QString> refusal = serverErrorInAnswer(response)) {
            QString message = quillonForm().refusalText(*refusal);
            return requestFailed(proc, message);
        }
        GlobalTrace(proc.source(), QStringLiteral("Request complete."));
        ++m_nUtterancesCompleted;
        doNextRequest();
    });
}

void sourceController::quillonForm_RequestError(QString& errorMessage) {
    Procedure proc(ctx(), QStringLiteral("sourceController.quillonForm_RequestError"));
    proc.topLevel([&] {
        if (m_sRefusalBeingChecked) {
            // The state could not be learned: the refusal stands as the server gave it.
            GlobalTrace(proc.source(), QStringLiteral("State check failed: ") + errorMessage);
            return entryDone(proc, *std::exchange(m_sRefusalBeingChecked, std::nullopt));
        }
        requestFailed(proc, errorMessage);
    });
}

void sourceController::requestFailed(Procedure& proc, QString& errorMessage) {
    if (errorMessage.contains(kNotLatest, Qt::CaseInsensitive))
        errorMessage += QStringLiteral(" Please refresh your workqueue and try again. ");
    proc.step();
    // A check-in refused as "not checked out" may follow one whose answer was lost: the
    // server is asked what it holds before the refusal is believed.
    const bool checkIn =
        m_eOperation == CONTROL_OPERATION::OP_CHECKIN || m_eOperation == CONTROL_OPERATION::OP_CHECKINWITHPENDING;
    if (checkIn && errorMessage.contains(QLatin1String("not checked out"), Qt::CaseInsensitive)) {
        m_sRefusalBeingChecked = errorMessage;
        const QString id = QString::number(current().UtteranceID);
        GlobalTrace(proc.source(), QStringLiteral("Asking the server for the state of dictation ") + id);
        postEntry(formBody(421, {{QStringLiteral("utteranceID"), id}}),
                  QStringLiteral("Error retrieving the state of utterance ") + id);
        return;
    }
    entryDone(proc, errorMessage);
}

void sourceController::answerStateCheck(Procedure& proc, const QString& response) {
    const QString refusal = *std::exchange(m_sRefusalBeingChecked, std::nullopt);
    const ServerState state = serverState(response);
    const bool pending = m_eOperation == CONTROL_OPERATION::OP_CHECKINWITHPENDING;
    const QString id = QString::number(current().UtteranceID);
    if (state.owner.isEmpty() && (state.status == QLatin1String("CheckedIn") ||
                                  (pending && state.status == QLatin1String("Pending")))) {
        GlobalTrace(proc.source(), QStringLiteral("Dictation ") + id + QStringLiteral(" is ") + state.status +
                                       QStringLiteral(" on the server: the check-in sent before went through."));
        ++m_nUtterancesCompleted;
        doNextRequest();
        return;
    }
    const QString held = !state.owner.isEmpty()                       ? QStringLiteral("checked out by ") + state.owner
                         : state.status == QLatin1String("Available") ? QStringLiteral("checked out by nobody")
                         : state.status.isEmpty()                     ? QStringLiteral("in an unknown state")
                                                                      : QStringLiteral("in the state ") + state.status;
    entryDone(proc, refusal + QStringLiteral(" The server holds dictation ") + id + QStringLiteral(" ") + held +
                        QStringLiteral("."));
}

void sourceController::entryDone(Procedure& proc, const QString& errorMessage) {
    if (entryFailed(proc, errorMessage)) return;
    ++m_nUtterancesCompleted;
    doNextRequest();
}

sourceController::ServerState sourceController::serverState(const QString& response) {
    xml::Document document;
    if (!document.loadXML(response)) return {};
    const auto text = [&](const char* name) {
        return document.selectSingleNode(QStringLiteral("InfoResponse/WorkQueueItem/") + QLatin1String(name)).text().trimmed();
    };
    return {text("sourceControlStatus"), text("checkedOutBy")};
}

void sourceController::doNextRequest() {
    Procedure proc(QStringLiteral("sourceController.doNextRequest"));
    proc.inner([&] {
        ++m_index;
        proc.step();
        continueWalk(proc, QStringLiteral("RequestComplete"), [&] { doRequest(); });
    });
}

}  // namespace clientlib
