#pragma once
// A login against the development servlet that runs the whole follow-up chain: the
// session fixture's servers and servlet, the client library's own classes for the actions
// it has, and stand-ins for the list actions (each sends its server request to the servlet
// and keeps the answer, as the request server's completion would), so that a test can make
// one fail. The road on the request server's own actions: RealActionsChainTest. A login
// window that records what the chain shows on it.
#include "SessionFixture.h"

#include "state/core/loginfollowup/LoginProgress.h"

#include <functional>
#include <optional>

namespace QNMTState::testing {

class RecordingLoginWindow : public BatchLoginWindow, public LoginProgress {
public:
    void SetClientObject(clsStateMain& objClient) override {
        m_state = &objClient;
        BatchLoginWindow::SetClientObject(objClient);
    }
    // As the login window does: the institution typed becomes the current location, and
    // for offline work the own password it asked for is checked.
    void Login(const QString& sLogin, const QString& sPassword, const QString& sInst) override {
        if (m_state) m_state->SetCurrentLocation(sInst);
        if (m_state && ownPassword) m_state->bfnOfflineVerifierAccepts(sLogin, *ownPassword);
        BatchLoginWindow::Login(sLogin, sPassword, sInst);
    }
    void SetLoginStatus(const QString& sStatus, bool bVisible, bool bFirstTime) override {
        if (bVisible) statuses << (bFirstTime ? QStringLiteral("first: ") : QString()) + sStatus;
    }
    void HideInitializationLabels() override { ++labelsHidden; }
    void HideFirstTimeLabel() override {}
    void ReEnable() override { ++reEnabled; }
    void Refresh() override {}
    QString LoginIDText() const override { return kLogin; }
    QString InstitutionText() const override { return Institution(); }

    std::optional<QString> ownPassword;
    QStringList statuses;
    int labelsHidden = 0;
    int reEnabled = 0;

private:
    clsStateMain* m_state = nullptr;
};

class LoginChain : public Session {
protected:
    LoginChain();

    // The state object with the recording window, the given follow-up operations, and its
    // events counted.
    void makeChainState(FollowUpOperations operations = {});
    // Runs the event loop and the servers' timers until done() or a time limit.
    bool runUntil(const std::function<bool()>& done, int limitMs = 20000);
    // The servlet's request numbers from the first secure login on.
    QStringList requestsSinceLogin() const;
    // The servlet answers the server request with an error status and this message.
    void refuse(qint32 serverRequest, const QString& sMessage);
    // A stand-in action answers with this error instead of asking the servlet.
    void failAction(DBR_REQUEST_TYPE eAction, const QString& sError) { m_failures[qint32(eAction)] = sError; }

    SessionOperations sessionOperations;  // what the next chain state object is given
    RecordingLoginWindow* window = nullptr;
    std::optional<QString> windowOwnPassword;  // what the window's offline check is given
    QStringList events;  // in the order raised
    int count(const QString& event) const { return int(events.count(event)); }

private:
    void standIn(ReqServer::clsDatabaseRequest& request, DBR_REQUEST_TYPE eAction, qint32 serverRequest);

    std::map<qint32, QString> m_failures;
    std::vector<com::Subscription> m_sinks;
};

}  // namespace QNMTState::testing
