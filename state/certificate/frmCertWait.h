#pragma once
// frmCertWait: the window with a moving bar that stays up while a certificate request runs.
#include "platform/forms/Form.h"
#include "platform/forms/TimerControl.h"

namespace QNMTState {

class frmCertWait : public forms::Form {
    Q_OBJECT
public:
    // Form_Load: the bar starts moving.
    frmCertWait();

    forms::TimerControl Timer1;
    void Timer1_Timer();
    double Progress() const;
};

}  // namespace QNMTState
