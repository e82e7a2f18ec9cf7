#pragma once
// "Quillon MT - Work Queue Manager": what to do once the dictations of the user's own work
// queue are all downloaded. Shown modally; OK hides it, which ends the modal display.
#include "platform/forms/Form.h"

namespace QNMTState {

class frmQueueChooser : public forms::Form {
    Q_OBJECT
public:
    enum Choice : qint32 { NewQueue = 0, NorvaneChooses = 1, NoDownload = 2 };

    explicit frmQueueChooser(QWidget* parent = nullptr);

    forms::Control& lblExplanation;
    forms::Control& optNewQueue;
    forms::Control& optNorvaneChooses;
    forms::Control& optNoDownload;
    forms::Control& cmdOK;

    Choice Chosen() const;
    void cmdOK_Click() { hide(); }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override {}
};

}  // namespace QNMTState
