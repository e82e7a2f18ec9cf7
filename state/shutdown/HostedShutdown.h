#pragma once
// The end of the state program inside the editor's process: a request server still runs
// until the state object has released it, the editor until its main window is gone, and
// the end releases the state object from the event loop (nothing waits on itself). The
// shared event loop is the editor's to end.
#include "ShutdownHost.h"

#include <functional>
#include <memory>
#include <vector>

namespace QNMTState {

class HostedShutdown : public ShutdownHost {
public:
    struct Parts {
        std::vector<std::weak_ptr<const void>> servers;  // the state object's request servers
        std::function<bool()> editorMainWindowUp;
        std::function<void()> releaseQuillonClient;      // its DestroyShutDownTimer, then the reference goes
        std::function<void()> endStateObject;
    };
    explicit HostedShutdown(Parts parts) : m_parts(std::move(parts)) {}

    bool DBRIsRunning() override;
    bool QNMTStillRunning() override;
    bool QuillonClientSet() override { return m_parts.releaseQuillonClient && !m_bReleased; }
    void ReleaseQuillonClient() override;
    void CallTerminateQuillon(qint32 processId, bool userShutdown, bool restart, bool exitProcess) override;
    void EndStateProgram() override;

private:
    Parts m_parts;
    bool m_bReleased = false;
};

}  // namespace QNMTState
