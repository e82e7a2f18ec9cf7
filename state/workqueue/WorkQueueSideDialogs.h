#pragma once
// The state object's modal side dialogs: each is made, brought to the front top-most,
// shown until it hides itself, and then goes.
#include "frmWorkQueueMode.h"

namespace ReqServer {
class clsUtteranceObject;
}

namespace QNMTState {

class clsStateMain;

// The mode dialog's view of the state object.
class StateWorkQueueModeClient : public WorkQueueModeClient {
public:
    explicit StateWorkQueueModeClient(clsStateMain& state) : m_state(state) {}
    trace::Context& context() override;
    clsSettings& Settings() override;
    bool QAReviewInterfaceIsV10() override;
    qint32 NumRetrievedReviews() override;
    void PostSendOptions(bool bInitialSend) override;

private:
    clsStateMain& m_state;
};

// The work-queue mode at login; its result is the changed settings.
void ShowWorkQueueModeDialog(WorkQueueModeClient& client);
// Copies of an uploaded dictation beyond its distribution rules, over the institution's
// printers (none when their list cannot be read: fax and e-mail still go).
void ShowDistributionRuleDialog(clsStateMain& state, const ReqServer::clsUtteranceObject& objUtterance);

}  // namespace QNMTState
