#pragma once
// The browser program's hidden message handler: its timer unloads the browser window half
// a second after the blank page that follows an insertion has loaded.
#include "platform/forms/Form.h"
#include "platform/forms/TimerControl.h"

namespace templates {

class frmDummy : public forms::Form {
    Q_OBJECT
public:
    frmDummy();
    forms::TimerControl Timer1;

private:
    void Timer1_Timer();
    void Form_QueryUnload(bool& cancel, qint32 unloadMode);
};

}  // namespace templates
