#pragma once
// The state object's modal side dialogs: each is made, brought to the front top-most,
// shown until it hides itself, and then goes.
#include "frmWorkQueueMode.h"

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

}  // namespace QNMTState
