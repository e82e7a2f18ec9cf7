// The per-dictation errors of an action on a dictation list: each text goes on the record it
// names; a communications failure among them is reported to the caller. Afterwards the
// action's status change or code goes to every dictation that has no error text.
#include "../clsDatabaseRequest.h"

#include "shared/clientutil/ServerHolds.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using modAppTrace::GlobalErrorsLog;
using modAppTrace::GlobalTrace;
using trace::Procedure;

QString clsDatabaseRequest::sfnStripUtteranceKeyFromError(const QString& sError) {
    const QString upper = sError.toUpper();
    const qsizetype word = upper.indexOf(QStringLiteral("UTTERANCE"));
    if (word < 0) return QString();
    // The character right after the word is its separator, whatever it is.
    qsizetype at = word + 10;
    while (at < sError.size() && sError[at] == QLatin1Char(' ')) ++at;
    const qsizetype start = at;
    while (at < sError.size() && sError[at] >= QLatin1Char('0') && sError[at] <= QLatin1Char('9')) ++at;
    // Digits that end the text are not taken: the client library always goes on after the key.
    if (at == start || at >= sError.size()) return QString();
    return sError.mid(start, at - start);
}

QString clsDatabaseRequest::GetDocVersionFromError(const QString& sError) {
    const qsizetype version = clsUtteranceObject::VersionKeyOf(sError).second;
    return version < 0 ? QString() : sError.mid(version);
}

bool clsDatabaseRequest::bfnAlreadyCheckedIn(const QString& sError) {
    return sError.toLower().contains(QStringLiteral("is not checked out"));
}

void clsDatabaseRequest::HandleDictationListErrors(const rt::VbArray<QString>& sarrErrorMessages,
                                                   DBR_REQUEST_TYPE eAction, bool& bTimeout, QString& sTimeoutMessage) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.HandleDictationListErrors"));
    GlobalTrace(proc.source(), QStringLiteral("Entering sub."));
    if (!sarrErrorMessages.IsDimensioned()) {
        GlobalErrorsLog(proc.source(), QStringLiteral("Unable to retrieve uBound of sarrErrorMessages"), 2);
        return;
    }
    // A pending check-in is a check-in, and the grades are part of the upload: a refusal of
    // either keeps the dictation as any other does, so no check-in goes before them.
    const bool marksStatusCode = eAction == DBR_REQUEST_TYPE::DBR_UPLOAD || eAction == DBR_REQUEST_TYPE::DBR_CHECKIN ||
                                 eAction == DBR_REQUEST_TYPE::DBR_CHECKINWITHPENDING ||
                                 eAction == DBR_REQUEST_TYPE::DBR_UPLOADQAG;
    for (qint32 i = sarrErrorMessages.LBound(); i <= sarrErrorMessages.UBound(); ++i) {
        const QString& text = sarrErrorMessages(i);
        // One bad entry never stops the walk.
        proc.ignoring([&] {
            GlobalTrace(proc.source(), QStringLiteral("Processing message ") + QString::number(i) + QStringLiteral(": ") + text);
            if (text.isEmpty()) return;
            if (modQuillonClientUtils::bfnRequestTimeOutMessage(text)) {
                GlobalTrace(proc.source(), QStringLiteral("Setting bTimeout to TRUE"));
                bTimeout = true;
                // What the retry ends with is told to her: the dictation's version key stays here.
                sTimeoutMessage = clsUtteranceObject::WithoutVersionKey(text);
                return;
            }
            if (bTimeout)
                GlobalErrorsLog(proc.source(),
                                QStringLiteral("An error message was found in a dictation which should not have been "
                                               "processed following a timeout."),
                                2);
            QString key = sfnStripUtteranceKeyFromError(text);
            QString version = GetDocVersionFromError(text);
            GlobalTrace(proc.source(), QStringLiteral("Handling dictation: ") + key);
            if (key.isEmpty()) {
                GlobalErrorsLog(proc.source(),
                                QStringLiteral("No utteranceID could be stripped from this error message: \r\n") + text, 2);
            }
            // A refusal that names no dictation (a lost login, a locked-out account) still
            // belongs to the entry it stands at: an upload or check-in must not go on as if
            // that dictation had succeeded.
            if (key.isEmpty() && marksStatusCode && i >= 0 && size_t(i) < m_arrUtteranceInfo.size()) {
                key = QString::number(m_arrUtteranceInfo[size_t(i)].UtteranceID);
                version = m_arrUtteranceInfo[size_t(i)].DocumentVersion;
            }
            if (key.isEmpty()) {
                if (eAction == DBR_REQUEST_TYPE::DBR_DOWNLOADPENDINGREASONS) {
                    QString message = QStringLiteral(
                                          "There was an error downloading the pending reasons for one of your dictations. "
                                          "The server did not indictate which dictation failed. The error was: ") +
                                      text;
                    modAppTrace::ErrMsgBox(message, 0, QString(), false);
                }
                return;
            }
            const auto record = m_colUtterances ? m_colUtterances->Item(QStringLiteral("U") + key, version) : nullptr;
            if (!record) {
                GlobalErrorsLog(proc.source(), QStringLiteral("During action type ") + QString::number(qint32(eAction)) +
                                                   QStringLiteral(": ") + key + QStringLiteral(" is an invalid UtteranceKey"),
                                2);
                return;
            }
            // A check-in of an earlier attempt already went through, unless the server, asked,
            // said it holds the dictation otherwise.
            if (marksStatusCode && record->InitialStatusCode() == UTTERANCE_STATUS_CODE::USCODE_CHECKIN_INITIATED &&
                bfnAlreadyCheckedIn(text) && modQuillonClientUtils::sfnServerHoldsIn(text).isEmpty())
                return;
            GlobalTrace(proc.source(), QStringLiteral("Setting errormsg in utterance obj: ") + text);
            record->SetErrorString(clsUtteranceObject::WithoutVersionKey(text));
            record->SetErrorAction(qint32(eAction));
            if (marksStatusCode) record->UpdateStatusCode(UTTERANCE_STATUS_CODE::USCODE_UPLOAD_ERROR);
        });
    }
}

bool clsDatabaseRequest::bfnRetriedAfterListErrors(const rt::VbArray<QString>& errorMessages, DBR_REQUEST_TYPE eAction,
                                                   qint16 utterancesCompleted, UTTERANCE_STATUS eStatChange,
                                                   UTTERANCE_STATUS_CODE lStatusCode,
                                                   const std::function<void()>& beforeRetry) {
    bool bTimeout = false;
    QString sTimeoutMessage;
    HandleDictationListErrors(errorMessages, eAction, bTimeout, sTimeoutMessage);
    if (!bTimeout) return false;
    MarkCompletedUtterances(utterancesCompleted, m_nCurrentRequest, eStatChange, lStatusCode);
    if (beforeRetry) beforeRetry();
    SetupRequestForRetry(sTimeoutMessage, nullptr);
    return true;
}

void clsDatabaseRequest::RetryOrCloseWith(const QString& errorMessage) {
    if (modQuillonClientUtils::bfnRequestTimeOutMessage(errorMessage)) {
        SetupRequestForRetry(errorMessage, nullptr);
        return;
    }
    m_sGlobalErrorMessage = errorMessage;
    CloseRequest();
}

void clsDatabaseRequest::HandleFileListErrors(const rt::VbArray<QString>& sarrErrorMessages, bool& bTimeout,
                                              QString& sTimeoutMessage,
                                              const std::shared_ptr<clsGenericRequest>& objGenericRequest) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.HandleFileListErrors"));
    proc.logged([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub."));
        proc.step();
        for (qint32 i = sarrErrorMessages.LBound(); i <= sarrErrorMessages.UBound(); ++i) {
            GlobalTrace(proc.source(), QStringLiteral("Processing message: ") + QString::number(i));
            const QString& text = sarrErrorMessages(i);
            if (text.isEmpty()) continue;
            if (modQuillonClientUtils::bfnRequestTimeOutMessage(text)) {
                GlobalTrace(proc.source(), QStringLiteral("Setting bTimeout to TRUE"));
                bTimeout = true;
                // What the retry ends with is told to her: the dictation's version key stays here.
                sTimeoutMessage = clsUtteranceObject::WithoutVersionKey(text);
                return;
            }
            proc.step();
            objGenericRequest->ErrorMessages()->Add(text, QString::number(i));
        }
    });
}

void clsDatabaseRequest::ApplyStatusUpdates(UTTERANCE_STATUS eStatChange) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.ApplyStatusUpdates"));
    proc.topLevel([&] {
        if (!m_colUtterances) return;
        for (const auto& record : m_colUtterances->NewEnum()) {
            proc.step();
            if (record->ErrorString().isEmpty()) record->SetStatus(m_objStatusString->NewStatus(eStatChange, record->Status()));
        }
    });
}

void clsDatabaseRequest::UpdateStatusCodes(UTTERANCE_STATUS_CODE eCode, const QString& sMsg) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.UpdateStatusCodes"));
    proc.topLevel([&] {
        if (!m_colUtterances) return;
        for (const auto& record : m_colUtterances->NewEnum()) {
            proc.step();
            if (record->ErrorString().isEmpty()) record->UpdateStatusCode(eCode);
            if (eCode == UTTERANCE_STATUS_CODE::USCODE_UPLOAD_ERROR) record->WriteLastError(sMsg);
        }
    });
}

}  // namespace ReqServer
