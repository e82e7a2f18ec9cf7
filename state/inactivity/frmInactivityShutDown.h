#pragma once
// frmInactivityShutDown: ends a session in which nothing was asked of the server for
// longer than the institution's idle limit. A monitor checks once a minute; past the
// limit it raises TimedOut, and once shown the window counts five minutes down and
// raises ShutDown unless the user cancels.
#include "platform/com/Events.h"
#include "platform/forms/Form.h"
#include "platform/forms/TimerControl.h"

#include <QDateTime>

namespace trace {
class Context;
}

namespace QNMTState {

class InactivityClient {
public:
    virtual ~InactivityClient() = default;
    // Holds back the state object's hand-overs to the editor while true.
    virtual void SetUIDisabled(bool bValue) = 0;
};

class frmInactivityShutDown : public forms::Form {
    Q_OBJECT
public:
    explicit frmInactivityShutDown(InactivityClient& objClient);

    void Init(qint32 lLimitSeconds);
    void Reset();
    void StartShutDown();

    com::Event<> TimedOut;
    com::Event<> ShutDown;

    void cmdCancel_Click();
    void tmrMonitor_Timer();
    void tmrShutDown_Timer();

    forms::TimerControl tmrMonitor;
    forms::TimerControl tmrShutDown;
    QString lblInactive();
    QString lblCountDown();

protected:
    // Shows the count at once.
    virtual void RefreshCountDown(const QString& sText);

private:
    void Form_QueryUnload(bool& cancel, qint32 unloadMode);
    forms::Controls& shownControls();

    qint32 m_lLimitSeconds = 0;
    QString m_sInactive;  // the first line's text
    QDateTime m_dtLastRequestTime;  // empty until the first Reset
    qint32 m_lMinutes = 0;
    qint32 m_lSeconds = 0;
    trace::Context* m_context;
    InactivityClient& m_objClient;
};

}  // namespace QNMTState
