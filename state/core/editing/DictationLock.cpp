// The lock of one dictation, a check-out on the priority queue.
#include "state/core/clsStateMain.h"
#include "state/core/editing/OperationAnswers.h"
#include "state/core/StateTrace.h"

#include "requestserver/record/clsUtterances.h"
#include "requestserver/requests/clsWorkQueue.h"
#include "shared/trace/Procedure.h"

namespace QNMTState {

using ReqServer::clsDatabaseRequest;
using A = DBR_REQUEST_TYPE;

// Makes a request around a single record and posts it on the high-priority queue. An empty result
// means it was posted; otherwise the result is text for the user, since an rt::Error raised while
// building is caught here and returned as its description.
QString clsStateMain::PostSingleDictationRequest(const QString& sUtteranceID, const QString& sStatus, bool bLocalConfigFile,
                                                const QString& sDocumentVersion, const ReqServer::ActionList& actions,
                                                bool bWithWorkQueue, QNC_COMPLETION_ACTION eAction) {
    try {
        // Raises for anything but one to nine digits, so an id such as "12a" ends in the catch
        // below before a request exists.
        const qint32 number = operations::dictationNumber(sUtteranceID);
        const auto records = NewUtteranceCollection(DBRQUEUE::qHighPriority);
        // The config file is named after the number as parsed, so spaces or leading zeros in the
        // id do not reach the file name.
        const QString configFile =
            bLocalConfigFile ? sfnFileRootFromUtteranceID(QString::number(number)) + QStringLiteral(".cfg") : QString();
        records->Add(number, SessionLocationID(), sStatus, configFile, sDocumentVersion);
        auto spec = NewRequestSpec(DBRQUEUE::qHighPriority);
        if (bWithWorkQueue) {
            auto workQueue = NewWorkQueue(DBRQUEUE::qNormal);
            workQueue->SetWorkQueueMode(qint16(SourceControlWorkQueueMode()));
            spec->SetWorkQueue(workQueue);
        }
        spec->SetActions(actions);
        spec->SetUtterances(records);
        spec->SetShowProgress(false);
        spec->SetLocation(CurrentLocation());
        spec->SetMaxRetries(2);
        // A refused post raises nothing, so it is turned into text here and callers have one test
        // for both kinds of failure.
        return PostDBR(spec, eAction, DBRQUEUE::qHighPriority) ? QString() : operations::kNotPosted;
    } catch (const rt::Error& error) {
        return error.description();
    }
}

void clsStateMain::PostLockDictation(const QString& sUtteranceID) {
    const QString source = QStringLiteral("clsStateMain.PostLockDictation");
    trace2(source, QStringLiteral("Entering sub."));
    // A check-out is the only action, with the work queue attached and neither a status nor a
    // config file on the record.
    QString failure = PostSingleDictationRequest(sUtteranceID, QString(), false, QStringLiteral("1"),
                                                 {qint32(A::DBR_CHECKOUT)}, true, QNC_COMPLETION_ACTION::CA_LOCKDICTATION);
    // Once posted, the answer is left to HandleLockDictation; firing here as well would answer the
    // editor twice for one lock.
    if (failure.isEmpty()) return;
    trace2(source, QStringLiteral("RaiseEvent LockDictation ") + failure);
    LockDictation.fire(failure);
}

void clsStateMain::HandleLockDictation(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleLockDictation"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        // An error of the whole request is the answer by itself: the records are not looked at,
        // and the event fires once.
        QString global = objDatabaseRequest.GlobalErrorMessage();
        if (!global.isEmpty()) {
            trace2(proc.source(), QStringLiteral("GlobalErrorMessage = ") + global);
            LockDictation.fire(global);
            return;
        }
        proc.step();
        // The callback only traces each failing record; the joined text comes back as the result
        // and stays empty when no record failed.
        QString errors = operations::recordErrors(objDatabaseRequest, [&](const auto& record) {
            trace2(proc.source(), QStringLiteral("Local Error Occurred = ") + record->ErrorString());
        });
        trace2(proc.source(), errors.isEmpty() ? QStringLiteral("RaiseEvent LockDictation Completed Successfully")
                                               : QStringLiteral("RaiseEvent LockDictation ") + errors);
        // Success and failure share this event, and an empty text is what marks the lock as
        // obtained.
        LockDictation.fire(errors);
    });
}

}  // namespace QNMTState
