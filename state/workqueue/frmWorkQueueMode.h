#pragma once
// "Quillon MT - Workqueue  Mode Specification": at login the user picks the session's kind
// of work queue among the modes the settings enable. OK stores the choice (and perhaps
// switches the prompt off), posts the changed options and hides the dialog; closing it by
// its frame changes nothing.
#include "platform/forms/Form.h"
#include "shared/enums/RecordEnums.h"

namespace trace {
class Context;
}

namespace QNMTState {

class clsSettings;

// What the dialog asks of the state object.
class WorkQueueModeClient {
public:
    virtual ~WorkQueueModeClient() = default;
    virtual trace::Context& context() = 0;
    virtual clsSettings& Settings() = 0;
    virtual bool QAReviewInterfaceIsV10() = 0;
    virtual qint32 NumRetrievedReviews() = 0;
    virtual void PostSendOptions(bool bInitialSend) = 0;
};

class frmWorkQueueMode : public forms::Form {
    Q_OBJECT
public:
    explicit frmWorkQueueMode(WorkQueueModeClient& state, QWidget* parent = nullptr);

    forms::Control& Label1;
    forms::Control& Frame1;
    forms::Control& lblReviewedDictationCount;
    forms::Control& cmdOK;
    forms::Control& chkAlwaysPrompt;
    // Element i of the option array "Option1".
    forms::Control& Option1(qint32 index) const { return Element(QStringLiteral("Option1"), index); }

    // The mode of the first selected option; Normal when none is.
    WorkQueueModeType WorkQueueMode();
    void PositionModeButtons();
    void DoExitCode();

    void Option1_Click(qint32 index);
    void chkAlwaysPrompt_Click();
    void cmdOK_Click() { DoExitCode(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool Offered(qint32 index);
    void SetButton(qint32 index, double& top);
    void SetNumReviewedLabel();
    void Preselect();

    WorkQueueModeClient& m_state;
    bool m_bAlwaysPromptClicked = false;
    bool m_bLaidOut = false;
};

}  // namespace QNMTState
