#pragma once
// frmShutDown: the borderless navy window "Quillon MT is shutting down.  Please wait..."
// that stays up while the session ends. The Task Manager cannot close it: it asks the
// editor to restart instead. A hidden box takes the focus so that no key reaches the
// minimise button.
#include "ShutdownHost.h"

#include "platform/forms/Form.h"

namespace QNMTState {

class frmShutDown : public forms::Form {
    Q_OBJECT
public:
    explicit frmShutDown(ShutdownHost& host);

    void cmdMinimize_Click();

protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void Form_QueryUnload(bool& cancel, qint32 unloadMode);
    void focusPhonyBox();

    ShutdownHost& m_host;
};

}  // namespace QNMTState
