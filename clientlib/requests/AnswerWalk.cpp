#include "AnswerWalk.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace clientlib {

using modAppTrace::GlobalTrace;
using trace::Procedure;

bool AnswerWalk::startRun(const QString& operation, const rt::VbArray<UtteranceInfo>& list) {
    Procedure proc(ctx(), m_className + QLatin1Char('.') + operation);
    GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
    return startWalk(proc, list, 1, [&] {
        m_answers.ReDim(m_lower, m_upper);
        sendCurrentEntry();
    });
}

void AnswerWalk::sendCurrentEntry() {
    Procedure proc(m_className + QStringLiteral(".doRequest"));
    proc.inner([&] {
        proc.step();
        sendCurrent();
    });
}

void AnswerWalk::skipEntry(const QString& errorText) {
    m_errors(m_index) = withVersion(errorText);
    ++m_nUtterancesCompleted;
    doNextRequest();
}

void AnswerWalk::quillonForm_RequestComplete(QString& response) {
    Procedure proc(ctx(), m_className + QStringLiteral(".m_frmPenman_RequestComplete"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), m_answerTrace);
        ++m_nUtterancesCompleted;
        if (m_keepsAnswers) m_answers(m_index) = response;
        doNextRequest();
    });
}

void AnswerWalk::quillonForm_RequestError(QString& message) {
    Procedure proc(ctx(), m_className + QStringLiteral(".m_frmPenman_RequestError"));
    proc.topLevel([&] {
        if (entryFailed(proc, message, keptError(message))) return;
        ++m_nUtterancesCompleted;
        doNextRequest();
    });
}

void AnswerWalk::doNextRequest() {
    Procedure proc(m_className + QStringLiteral(".doNextRequest"));
    proc.inner([&] {
        ++m_index;
        proc.step();
        continueWalk(proc, QStringLiteral("RequestComplete"), [&] { sendCurrentEntry(); });
    });
}

rt::VbArray<QString> AnswerWalk::getXMLResponses() {
    trace::ContextScope scope(ctx());
    if (!m_answers.IsDimensioned()) {
        modAppTrace::GlobalErrorsLog(m_className + QStringLiteral(".getXMLResponses"), QStringLiteral("No XML Returned."), 2);
        return {};
    }
    for (QString& answer : m_answers)
        answer.replace(QStringLiteral("<value xml:space=\"preserve\">"), QStringLiteral("<value xml:space=\"default\">"));
    return m_answers;
}

}  // namespace clientlib
