// The end of a header retrieval for the edited dictation: the editor is told which header
// file to reload, or why the server gave none.
#include "state/core/clsStateMain.h"

#include "requestserver/record/clsUtteranceObject.h"
#include "requestserver/record/clsUtterances.h"
#include "shared/trace/Procedure.h"

namespace QNMTState {

void clsStateMain::RegisterHeaderRetrieval() {
    SetCompletionHandler(QNC_COMPLETION_ACTION::CA_RETRIEVETEMPLATE,
                         [this](std::shared_ptr<ReqServer::clsDatabaseRequest>& request) { ResponseToRetrieveTemplate(request); });
}

// The record's errors were cleared when the request was posted, so an error on it now
// belongs to this retrieval.
void clsStateMain::ResponseToRetrieveTemplate(std::shared_ptr<ReqServer::clsDatabaseRequest>& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ResponseToRetrieveTemplate"));
    proc.topLevel([&] {
        const auto dictations = objDatabaseRequest ? objDatabaseRequest->Utterances() : nullptr;
        const auto record = dictations ? dictations->Item(QStringLiteral("1"), QString()) : nullptr;
        if (!record) rt::raise(rt::err::ObjectNotSet);
        const QString id = QString::number(record->UtteranceID());
        QString error = record->ErrorString();
        if (error.isEmpty()) error = objDatabaseRequest->GlobalErrorMessage();
        if (!error.isEmpty())
            error = QStringLiteral("An error occurred while attempting to retrieve new headers for dictation ") + id +
                    QStringLiteral(":\r\n") + error;
        RaiseRetrieveNewHeader(id, error);
    });
}

void clsStateMain::RaiseRetrieveNewHeader(const QString& sUtteranceID, QString sErrorString) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.RaiseRetrieveNewHeader"));
    proc.logged([&] {
        QString headerFile = sfnFileRootFromUtteranceID(sUtteranceID) + QStringLiteral(".hd3");
        RetrieveNewHeader.fire(headerFile, sErrorString);
    });
}

}  // namespace QNMTState
