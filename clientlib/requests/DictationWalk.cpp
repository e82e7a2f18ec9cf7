/*
 * Takes a list of dictations through the server one request at a time. startWalk copies the list,
 * sizes the error slots and sends the first request; later calls of continueWalk send the next one
 * or end the walk. Errors gather in m_errors, and both endings, running past the last entry and a
 * time-out or shutdown text, report through raiseCompletion.
 */
#include "DictationWalk.h"

#include "clientlib/qnClientCommonCode.h"

#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace clientlib {

using modAppTrace::GlobalTrace;

bool DictationWalk::startWalk(trace::Procedure& proc, const rt::VbArray<UtteranceInfo>& list,
                              qint32 errorSlotsPerEntry, const std::function<void()>& sendFirst) {
    if (!m_bInitialized) return false;
    return startRequest(proc, [&] {
        m_lower = list.LBound();
        m_upper = list.UBound();
        // With bounds 1 to 3, one slot per entry gives m_errors the bounds 1 to 3, while two per
        // entry give 0 to (3 - 1 + 1) * 2 - 1 = 5.
        m_list = list;
        // One slot per entry keeps the list's indices; more are counted from 0.
        if (errorSlotsPerEntry == 1)
            m_errors.ReDim(m_lower, m_upper);
        else
            m_errors.ReDim(0, (m_upper - m_lower + 1) * errorSlotsPerEntry - 1);
        m_index = m_lower;
        sendFirst();
    });
}

bool DictationWalk::entryFailed(const trace::Procedure& proc, const QString& message, const QString& kept) {
    GlobalTrace(proc.source(), QStringLiteral("Message: ") + kept);
    // Stored before the time-out test, so the error that ends the walk can be read as well.
    m_errors(m_index) = kept;
    if (!modQuillonClientUtils::bfnRequestTimeOutMessage(message)) return false;
    raiseCompletion(true);
    return true;
}

void DictationWalk::postEntry(const QString& body, const QString& errorPrefix) {
    quillonForm().PostRequest(m_servletURL, m_login, m_password, body, errorPrefix, true, QString(), false);
}

QString DictationWalk::withVersion(const QString& message) const {
    return message + QStringLiteral(" documentversion=") + current().DocumentVersion;
}

// m_index is only read here: the caller must have moved it on, or the same entry is sent again.
void DictationWalk::continueWalk(const trace::Procedure& proc, const QString& eventName,
                                 const std::function<void()>& send) {
    if (m_index <= m_upper)
        send();
    else
        finishWalk(proc, eventName);
}

void DictationWalk::finishWalk(const trace::Procedure& proc, const QString& eventName) {
    // The form is let go before the event, so this object no longer hears its answers while
    // listeners run.
    releaseForm();
    QStringList errors;
    for (const QString& text : m_errors) errors << text;
    const bool errorsEncountered = qnClientCommonCode::didEncounterError(errors);
    const QString source = proc.source();
    GlobalTrace(source, QStringLiteral("Raising ") + eventName + QStringLiteral(" event."));
    raiseCompletion(errorsEncountered);
    GlobalTrace(source, QStringLiteral("Raised ") + eventName + QStringLiteral(" event."));
}

}  // namespace clientlib
