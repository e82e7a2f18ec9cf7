#include "sourceController.h"

#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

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

void sourceController::quillonForm_RequestComplete(QString&) {
    Procedure proc(ctx(), QStringLiteral("sourceController.quillonForm_RequestComplete"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Request complete."));
        ++m_nUtterancesCompleted;
        doNextRequest();
    });
}

void sourceController::quillonForm_RequestError(QString& errorMessage) {
    Procedure proc(ctx(), QStringLiteral("sourceController.quillonForm_RequestError"));
    proc.topLevel([&] {
        if (errorMessage.contains(kNotLatest, Qt::CaseInsensitive))
            errorMessage += QStringLiteral(" Please refresh your workqueue and try again. ");
        proc.step();
        if (entryFailed(proc, errorMessage)) return;
        ++m_nUtterancesCompleted;
        doNextRequest();
    });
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
