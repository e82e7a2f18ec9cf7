#pragma once
// What the end of the state program asks of its surroundings. In one process with the
// editor, "the editor still runs" is its main window being up, "a request server still
// runs" a hosted server not yet released, and the end of the state program ends the
// state object, never the shared process.
#include <QtGlobal>

namespace QNMTState {

class ShutdownHost {
public:
    virtual ~ShutdownHost() = default;
    virtual bool DBRIsRunning() = 0;
    virtual bool QNMTStillRunning() = 0;
    // The program-wide state object: whether it is still referenced, and its release
    // (its DestroyShutDownTimer first).
    virtual bool QuillonClientSet() = 0;
    virtual void ReleaseQuillonClient() = 0;
    // Ends the editor's processes, starts it again when asked, and ends the state program.
    virtual void CallTerminateQuillon(qint32 processId, bool userShutdown, bool restart, bool exitProcess) = 0;
    // The last step: the state program is over.
    virtual void EndStateProgram() = 0;
};

}  // namespace QNMTState
