#include "CollectingWalk.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace clientlib {

using modAppTrace::GlobalTrace;
using trace::Procedure;

bool CollectingWalk::startRun(const QString& operation, const rt::VbArray<UtteranceInfo>& list) {
    Procedure proc(ctx(), m_className + QLatin1Char('.') + operation);
    return startWalk(proc, list, 1, [&] {
        // One slot more than the list: the last stays empty.
        m_errors.ReDim(0, m_upper + 1);
        m_results.emplace();
        GlobalTrace(proc.source(), QStringLiteral("Lbound(arrUtterances): ") + QString::number(m_lower) +
                                       QStringLiteral(". UBound(arrUtterances): ") + QString::number(m_upper));
        sendCurrentEntry();
    });
}

void CollectingWalk::sendCurrentEntry() {
    Procedure proc(m_className + QStringLiteral(".doRequest"));
    proc.inner([&] {
        GlobalTrace(proc.source(), QStringLiteral("Getting info for ID: ") + QString::number(current().UtteranceID));
        proc.step();
        sendCurrent();
    });
}

void CollectingWalk::addResult(const QString& source, const QString& key, const QString& value) {
    if (m_results->contains(key)) {
        modAppTrace::GlobalErrorsLog(source, QStringLiteral("A second answer for ") + key +
                                                 QStringLiteral(" was left out; the first is kept."), 2);
        return;
    }
    m_results->insert(key, value);
}

void CollectingWalk::quillonForm_RequestComplete(QString& response) {
    Procedure proc(ctx(), m_className + QStringLiteral(".m_frmPenman_RequestComplete"));
    proc.topLevel([&] {
        // What one answer holds never stops the walk.
        Procedure collecting(ctx(), m_className + QStringLiteral(".collect"));
        collecting.logged([&] { collect(response); });
        proc.step();
        nextEntry();
    });
}

void CollectingWalk::quillonForm_RequestError(QString& message) {
    Procedure proc(ctx(), m_className + QStringLiteral(".m_frmPenman_RequestError"));
    proc.topLevel([&] {
        if (entryFailed(proc, message)) return;
        GlobalTrace(proc.source(), QStringLiteral("Getting info for next dictation."));
        nextEntry();
    });
}

void CollectingWalk::nextEntry() {
    Procedure proc(m_className + QStringLiteral(".GetNextInfo"));
    proc.inner([&] {
        ++m_nUtterancesCompleted;
        ++m_index;
        proc.step();
        continueWalk(proc, QStringLiteral("RetrievalComplete"), [&] { sendCurrentEntry(); });
    });
}

}  // namespace clientlib
