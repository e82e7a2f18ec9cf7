#pragma once
// The server's hidden timer window and its request timer, whose tick is the server's main
// loop: each tick runs the next action of the current request, or completes the finished
// request, removes it and starts the next. The timer is off while a tick runs and while an
// action is in flight; the request enables it again when its action is over.
#include "clsDatabaseRequests.h"
#include "shared/trace/Procedure.h"
#include "platform/forms/TimerControl.h"

namespace ReqServer {

class frmTimer {
public:
    explicit frmTimer(trace::Context& context);
    ~frmTimer();

    void SetRequestCollection(std::shared_ptr<clsDatabaseRequests> colRequests);
    void ReleaseRequestCollection();
    // Why the window is asked to close: 0 control menu, 1 the program, 2 the session ends,
    // 3 the Task Manager, 4 the MDI parent, 5 the owner. Only the Task Manager is refused.
    void Form_QueryUnload(bool& Cancel, qint16 UnloadMode);
    void Form_Unload();
    void tmrRequest_Timer();
    // The hidden window "Quillon MT - Timer" while loaded, else 0. Closing it from its
    // control menu unloads it.
    quintptr hWnd() const { return m_hWnd; }

    forms::TimerControl tmrRequest;

private:
    void tick(trace::Procedure& proc);

    trace::Context& m_context;
    std::shared_ptr<clsDatabaseRequests> m_colRequests;
    quintptr m_hWnd = 0;
};

}  // namespace ReqServer
