// The end of a dictation's creation: the server's row becomes the request's one dictation.
#include "../ServerLink.h"
#include "../clsDatabaseRequest.h"

#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using modAppTrace::GlobalTrace;
using trace::Procedure;

void clsDatabaseRequest::CreateSingleUtteranceCollectionFromXML(const QString& sXML) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.CreateSingleUtteranceCollectionFromXML"));
    try {
        m_colUtterances = std::make_shared<clsUtterances>();
        auto record = std::make_shared<clsUtteranceObject>();
        try {
            proc.step();
            record->LoadRetrievedXML(sXML);
        } catch (...) {
            m_sGlobalErrorMessage = QStringLiteral("The database returned invalid XML while creating a new dictation: \r\n") +
                                    rt::currentAsError().description();
            return;
        }
        proc.step();
        if (m_objConnectionInfo) {
            record->SetDatabaseURL(m_objConnectionInfo->CurrentDatabaseURL());
            record->SetMachineID(m_objConnectionInfo->MachineID());
        }
        const QString name = modQuillonClientUtils::sfnFileNameFromUtterance(QString::number(record->UtteranceID()));
        m_colUtterances->AddCompleteObject(record, record->DownloadPath() + QLatin1Char('/') + name + QStringLiteral(".cfg"));
    } catch (...) {
        m_sGlobalErrorMessage = proc.topLevelText();
    }
}

void clsDatabaseRequest::m_objCreateDictation_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                                const QString& xmlResponse) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.m_objCreateDictation_RetrievalComplete"));
    proc.topLevel([&] {
        if (bErrorsEncountered) {
            GlobalTrace(proc.source(), QStringLiteral("Error msg: ") + errorMessage);
            // Never sent again: an answer lost on the way may follow a creation the server
            // made, and a second request would make another dictation.
            m_sGlobalErrorMessage = errorMessage;
            CloseRequest();
            return;
        }
        GlobalTrace(proc.source(), QStringLiteral("Success"));
        CreateSingleUtteranceCollectionFromXML(xmlResponse);
        // The server makes the dictation checked out to its creator: the record says so, as
        // after a check-out, so the exit counts it among the user's locked work.
        if (m_sGlobalErrorMessage.isEmpty()) ApplyStatusUpdates(UTTERANCE_STATUS::US_CHECKEDOUT);
        // An answer that could not be used still completes the request, with its reason.
        RequiredServer().EnableRequestTimer();
    });
}

}  // namespace ReqServer
