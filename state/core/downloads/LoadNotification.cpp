// The server's answer to the notice that the user started on a cached dictation: a
// dictation no longer the user's is reported (the user then takes the next one); the
// editor's small calls around loading a dictation.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "requestserver/record/clsUtterances.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

using ReqServer::clsDatabaseRequest;

namespace {

// Answers that mean the dictation is not the user's to work on.
constexpr const char* kRefusals[] = {"is checked out to", "is not checked out", "has already been transcribed",
                                     "has been pended", "Work Queue entry not found"};

// A fragment counts wherever it stands in the answer and in either case, so "Dictation HAS BEEN
// PENDED today" is a refusal. An empty answer holds no fragment and is none. "is already checked
// out to you" is none either, because "already" breaks up the fragment "is checked out to".
bool refusesLoad(const QString& sAnswer) {
    for (const char* refusal : kRefusals)
        if (sAnswer.contains(QLatin1String(refusal), Qt::CaseInsensitive)) return true;
    return false;
}

}  // namespace

void clsStateMain::HandleUtteranceLoadNotification(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleUtteranceLoadNotification"));
    proc.topLevel([&] {
        const QString source = proc.source();
        trace2(source, QStringLiteral("Entering Sub."));
        trace2(source, QStringLiteral("m_sCurrentlyEditedUtterance = ") + m_sCurrentlyEditedUtterance);
        bool bFound = false;
        const QString global = objDatabaseRequest.GlobalErrorMessage();
        const auto records = objDatabaseRequest.Utterances();
        // An error of the whole request is logged in place of the records' own answers, which are
        // then not read. bFound stays false, so the closing trace says the current utterance was
        // not found.
        if (!global.isEmpty()) {
            modAppTrace::GlobalErrorsLog(source, global, 4);
        } else {
            trace2(source, QStringLiteral("objDatabaseRequest.Utterances.Count = %1").arg(records ? records->Count() : 0));
            // Record ids carry a "U" before the number: for a current dictation 1234 the key is
            // "U1234".
            const QString currentKey = QStringLiteral("U") + m_sCurrentlyEditedUtterance;
            proc.step();
            // Without a collection the loop runs over an empty list of the same type, so its body
            // is skipped.
            for (const auto& record : records ? records->NewEnum() : decltype(records->NewEnum()){}) {
                trace2(source, QStringLiteral("objUtterance.ID = ") + record->ID());
                // The user may have moved on before the answer came; an answer about another
                // dictation is passed over.
                if (record->ID().compare(currentKey, Qt::CaseInsensitive) != 0) continue;
                bFound = true;
                const QString answer = record->ErrorString();
                // In RDR mode a refusal raises no box and falls through to the log below.
                if (WorkQueueMode() != WorkQueueModeType::RDR && refusesLoad(answer)) {
                    modAppTrace::MsgBox(QStringLiteral("Quillon has detected that you do not have the current dictation ") +
                                            record->ID() +
                                            QStringLiteral(" checked out.  Please retrieve the next dictation in your queue."),
                                        4096);
                    // Leaving here keeps a refusal the user has just been told of out of the error
                    // log.
                    break;
                }
                // That the user already holds the dictation is no error, and an answer of one
                // character or none counts as no answer.
                if (!answer.contains(QLatin1String("is already checked out to you"), Qt::CaseInsensitive) && answer.size() > 1)
                    modAppTrace::GlobalErrorsLog(source, answer, 2);
            }
        }
        trace2(source, bFound ? QStringLiteral("Exited Sub after finding current utterance.")
                              : QStringLiteral("Exited Sub did not find current utterance."));
    });
}

void clsStateMain::ClearCurrentUtterance() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ClearCurrentUtterance"));
    // Empty id and priority stand for no dictation being edited; the tests on the current
    // dictation go by isEmpty.
    proc.logged([&] { SetCurrentUtterancePriority(QString(), QString()); });
}

void clsStateMain::SetContainsGraphicsFlag(bool bFlag) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.SetContainsGraphicsFlag"));
    proc.logged([&] {
        // With nothing being edited the lookup is skipped; that case and a failed lookup are
        // logged alike, and the flag is dropped.
        const auto record = m_sCurrentlyEditedUtterance.isEmpty() ? nullptr : CurrentUtteranceObject();
        if (!record) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("No current utterance object."), 2);
            return;
        }
        record->SetRTFContainsGraphics(bFlag);
    });
}

}  // namespace QNMTState
