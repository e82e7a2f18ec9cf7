/*
 * Fetches template texts one dictation at a time and keeps each successful answer at the index of
 * its entry. getTemplateText sizes the answer array and sends the first request; both outcome
 * handlers then go on through doNextRequest, unless entryFailed returns true. Init must come
 * first, and getXMLResponses is meant for after the walk, when it rewrites the stored answers and
 * returns them.
 */
#include "templateRetriever.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace clientlib {

using modAppTrace::GlobalTrace;
using trace::Procedure;

void templateRetriever::Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password,
                             const std::optional<QVariant>& sNewXML) {
    storeConnection(servletURL, login, password);
    // A missing value and an empty one become the same here: doRequest turns an empty string back
    // into nullopt.
    m_sNewXML = sNewXML ? sNewXML->toString() : QString();
}

bool templateRetriever::getTemplateText(const rt::VbArray<UtteranceInfo>& fileList) {
    Procedure proc(ctx(), QStringLiteral("templateRetriever.getTemplateText"));
    return startWalk(proc, fileList, 1, [&] {
        // Sized before the first request goes out, so that the completion handler finds a slot at
        // m_index.
        m_responses.ReDim(m_lower, m_upper);
        doRequest();
    });
}

void templateRetriever::doRequest() {
    Procedure proc(QStringLiteral("templateRetriever.doRequest"));
    proc.inner([&] {
        const UtteranceInfo& entry = current();
        GlobalTrace(proc.source(), QStringLiteral("UtteranceID = ") + QString::number(entry.UtteranceID));
        proc.step();
        quillonForm().getTemplateText(m_servletURL, entry.LocationID, entry.UtteranceID, m_login, m_password,
                                      m_sNewXML.isEmpty() ? std::nullopt : std::optional<QVariant>(m_sNewXML));
    });
}

void templateRetriever::quillonForm_RequestComplete(QString& xmlResponse) {
    Procedure proc(ctx(), QStringLiteral("templateRetriever.quillonForm_RequestComplete"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Download complete."));
        ++m_nUtterancesCompleted;
        // Stored before doNextRequest raises m_index; afterwards the answer would land in the next
        // entry's slot.
        m_responses(m_index) = xmlResponse;
        doNextRequest();
    });
}

// A failed entry gets no answer written to its slot, so the later answers keep the indexes of
// their own dictations.
void templateRetriever::quillonForm_RequestError(QString& message) {
    Procedure proc(ctx(), QStringLiteral("templateRetriever.quillonForm_RequestError"));
    proc.topLevel([&] {
        proc.step();
        if (entryFailed(proc, message)) return;
        ++m_nUtterancesCompleted;
        doNextRequest();
    });
}

void templateRetriever::doNextRequest() {
    Procedure proc(QStringLiteral("templateRetriever.doNextRequest"));
    proc.inner([&] {
        ++m_index;
        proc.step();
        continueWalk(proc, QStringLiteral("RetrievalComplete"), [&] { doRequest(); });
    });
}

// Returns an empty array, after logging an error, when no walk has sized the answers.
rt::VbArray<QString> templateRetriever::getXMLResponses() {
    Procedure proc(ctx(), QStringLiteral("templateRetriever.getXMLResponses"));
    if (!m_responses.IsDimensioned()) {
        modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("No XML Returned."), 2, true, true);
        return {};
    }
    QString logText;
    // The answers are gathered into one text only at trace levels above 3, which spares building a
    // large string that would not be wanted.
    const bool dump = ctx().appTrace().traceLevel > 3;
    for (qint32 i = m_responses.LBound(); i <= m_responses.UBound(); ++i) {
        // Matches this exact text only: a value tag with another attribute or other spacing keeps
        // its preserve setting. The change is made in m_responses itself, so a repeated call finds
        // nothing left to replace.
        m_responses(i).replace(QStringLiteral("<value xml:space=\"preserve\">"), QStringLiteral("<value xml:space=\"default\">"));
        if (dump) logText += QStringLiteral("\r\nResponse ") + QString::number(i) + QStringLiteral(":\r\n") + m_responses(i);
    }
    GlobalTrace(proc.source(), logText, TRACE_LEVEL::tlHEAVYDEBUG);
    return m_responses;
}

}  // namespace clientlib
