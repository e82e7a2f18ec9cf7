#pragma once
// A request server whose first action stays in flight, and a request for some dictations
// started on it: what a completion handler receives its event on.
#include "ServerFixture.h"

namespace ReqServer::fixture {

const QString kTimeOut = QStringLiteral("A network communications error occurred");

inline rt::VbArray<QString> texts(const QStringList& list) {
    rt::VbArray<QString> array(0, qint32(list.size()) - 1);
    for (qint32 i = 0; i < list.size(); ++i) array(i) = list[i];
    return array;
}

// A server whose first action stays in flight, and a request for the dictations, started.
struct Running {
    ServerFixture f;
    std::shared_ptr<clsReqServer> server = f.makeServer("1", DBRQUEUE::qNormal);
    std::shared_ptr<clsDatabaseRequest> request;

    Running(DBR_REQUEST_TYPE action, const std::vector<qint32>& dictations, bool withGeneric = true) {
        f.runner->outcomes[qint32(action)] = Outcome::InFlight;
        auto records = server->NewUtteranceCollection();
        auto spec = server->NewRequestSpec();
        for (const qint32 number : dictations) {
            auto record = server->NewUtteranceObject();
            record->SetUtteranceID(number);
            record->SetStatus(QStringLiteral("Ready for Transcription"));
            records->AddCompleteObject(record, QString());
        }
        spec->SetActions({qint32(action), 10});
        if (!dictations.empty()) spec->SetUtterances(records);
        request = server->DatabaseRequests()->Add(*spec);
        if (withGeneric) request->GenericRequests()->Add(action);
        request->ConnectionInfo()->SetDownloadPath(server->DownloadPath());
        f.tick();
    }
    std::shared_ptr<clsUtteranceObject> record(qint32 number) const {
        return request->Utterances()->Item(QStringLiteral("U") + QString::number(number), QStringLiteral("0"));
    }
    bool timerOn() const { return server->TimerWindow()->tmrRequest.Enabled(); }
};

}  // namespace ReqServer::fixture
