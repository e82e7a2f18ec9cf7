// The end of a header retrieval: each answer that arrived is written to its dictation's
// header-values file; a dictation whose header did not arrive carries the error.
#include "../ServerLink.h"
#include "../clsDatabaseRequest.h"
#include "AnswerFiles.h"

#include "platform/xml/Dom.h"
#include "shared/enums/RecordEnums.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using modAppTrace::GlobalTrace;
using trace::Procedure;

// Matches the answers of a header retrieval to dictations by position: slot i of the answers
// belongs to entry i of m_arrUtteranceInfo, and listedRecord leads from there to the record that
// takes an error. The completion handler first offers a failed retrieval to the retry check; if
// that takes over, the handler returns at once. Otherwise it marks the dictations without an
// answer, stores the rest and enables the request timer.
void clsDatabaseRequest::WriteHeader(const QString& sFileRoot, const QString& sXML) {
    Procedure proc(QStringLiteral("clsDatabaseRequest.WriteHeader"));
    proc.inner([&] {
        proc.step();
        // Replaced whole: the editor never finds half a header.
        answerfiles::writeTextLine(sFileRoot + QStringLiteral(".hd3"), sXML);
    });
}

// Builds the collection key from the list entry: utterance 4711 is looked up as "U4711" together
// with its document version. Without a collection, or with an index outside the list, the result
// is null, so callers test it before use.
std::shared_ptr<clsUtteranceObject> clsDatabaseRequest::listedRecord(qint32 index) const {
    if (!m_colUtterances || index < 0 || size_t(index) >= m_arrUtteranceInfo.size()) return nullptr;
    const UtteranceInfo& entry = m_arrUtteranceInfo[size_t(index)];
    return m_colUtterances->Item(QStringLiteral("U") + QString::number(entry.UtteranceID), entry.DocumentVersion);
}

void clsDatabaseRequest::PersistSuccessfullyRetrievedHeader(const rt::VbArray<QString>& xmlResponses,
                                                            qint16 utterancesCompleted) {
    Procedure proc(QStringLiteral("clsDatabaseRequest.PersistSuccessfullyRetrievedHeader"));
    proc.inner([&] {
        // With nothing completed the records are left alone, even when the array has no
        // dimensions.
        if (utterancesCompleted <= 0) return;
        if (!xmlResponses.IsDimensioned()) {
            if (!m_colUtterances) return;
            for (const auto& record : m_colUtterances->NewEnum()) {
                record->SetErrorString(QStringLiteral("No template XML was retrieved."));
                record->SetErrorAction(qint32(m_eCurrentAction));
            }
            return;
        }
        for (qint32 i = xmlResponses.LBound(); i <= xmlResponses.UBound(); ++i) {
            const QString& answer = xmlResponses(i);
            // An empty slot leaves an existing file as it is and sets no error here; the
            // completion handler marks such dictations when errors were reported.
            if (answer.isEmpty()) continue;
            proc.step();
            // The cast turns a negative index into a huge one, so one test covers both ends: with
            // three entries, 3 and -1 both raise.
            if (size_t(i) >= m_arrUtteranceInfo.size()) rt::raise(rt::err::SubscriptOutOfRange);
            xml::Document document;
            if (document.loadXML(answer)) {
                // The answer as it came: a well-formed header keeps its blanks.
                WriteHeader(sfnFileRootFromUtterance(QString::number(m_arrUtteranceInfo[size_t(i)].UtteranceID)), answer);
            } else if (const auto record = listedRecord(i)) {
                const xml::ParseError& e = document.parseError();
                record->SetErrorString(QStringLiteral("Header XML Parse Error:\r\n") + e.reason + QStringLiteral("\r\nAt line: ") +
                                       QString::number(e.line) + QStringLiteral("\r\nPosition: ") + QString::number(e.linepos));
            }
        }
    });
}

void clsDatabaseRequest::m_objHeaderValues_RetrievalComplete(bool bErrorsEncountered,
                                                             const rt::VbArray<QString>& errorMessages,
                                                             const rt::VbArray<QString>& xmlResponses,
                                                             qint16 utterancesCompleted) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.m_objHeaderValues_RetrievalComplete"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub."));
        if (bErrorsEncountered) {
            proc.step();
            // What arrived before a time-out stays.
            if (bfnRetriedAfterListErrors(errorMessages, m_eCurrentAction, utterancesCompleted, UTTERANCE_STATUS::US_NOCHANGE,
                                          UTTERANCE_STATUS_CODE::USCODE_DEFAULT,
                                          [&] { PersistSuccessfullyRetrievedHeader(xmlResponses, utterancesCompleted); }))
                return;
            // Only a dictation whose header did not arrive failed; the others go on.
            for (qint32 i = 0; i < qint32(m_arrUtteranceInfo.size()); ++i) {
                // IsDimensioned comes first because the bounds may only be asked of a dimensioned
                // array. With three dictations and slots 0 to 1, slot 1 empty, only dictation 0
                // has arrived.
                const bool arrived = xmlResponses.IsDimensioned() && i >= xmlResponses.LBound() &&
                                     i <= xmlResponses.UBound() && !xmlResponses(i).isEmpty();
                const auto record = listedRecord(i);
                // An error already on the record is more specific and is kept.
                if (arrived || !record || !record->ErrorString().isEmpty()) continue;
                record->SetErrorString(QStringLiteral("Header request error"));
                record->SetErrorAction(qint32(m_eCurrentAction));
            }
        }
        proc.step();
        // An answer that is not well-formed counted as arrived above; its parse error is set in
        // this call.
        PersistSuccessfullyRetrievedHeader(xmlResponses, utterancesCompleted);
        RequiredServer().EnableRequestTimer();
        GlobalTrace(proc.source(), QStringLiteral("Exiting sub."));
    });
}

}  // namespace ReqServer
