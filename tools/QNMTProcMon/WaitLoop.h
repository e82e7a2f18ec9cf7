#pragma once
// The process monitor's wait: one sleep on the registered processes' handles, the shutdown
// event, a watch of the Dumps folder, the restart event and the thread's messages; and what
// it does when a watched process ends: after a word-processor crash it has the editor
// restart the word processor, after any other end it restarts the whole editor.
#include "Registration.h"
#include "platform/win/Types.h"

#include <QString>
#include <functional>

namespace modProcMonWndProc {

inline constexpr qint32 kTracerSlot = 9;
inline constexpr const char* kRestartEventName = "NorvaneQNMTRestartEvent";

struct WaitState {
    win::HANDLE m_hShutDownEvent = 0;
    win::HANDLE m_hDirWatch = 0;
    win::HANDLE m_hRestartEvent = 0;
    qint32 m_lShutDownIndex = -2;
    qint32 m_lDirWatchIndex = -3;
    qint32 m_lRestartIndex = -4;
    bool m_bStopWait = false;
    bool m_bProgramEnded = false;  // a nested wait ended the program: the outer ones return too
    bool m_bWaiting = false;       // a wait runs: what registers meanwhile joins it at its next wait
    // The program's way out of a session, replaced where it must not run (tests).
    std::function<void()> terminateQuillon;  // ends the editor's processes and starts it again
    std::function<void(int)> endProgram;
    std::function<void()> hideCrashMessage;
};
WaitState& waitState();

// Lets 1036, WM_CLOSE and a word-processor replacement reach the wait below.
void InstallWaitLoop();

// The wait on every registered process; cancelled while a vital slot is empty. While a wait
// runs it starts none: that wait takes in the new handles.
void StartWait();
// The wait on whatever is registered so far (the editor at least), from the editor's start.
void WatchEditor();
qint32 LastWatchedProcessIndex();
void AddShutDownEvent();
void AddDirectoryWatch();
void AddRestartEvent();
// The parts the editor hosts (the state object, the request servers, the time-out
// monitors, the word processor's instance) register the editor's own process: when that
// process ends, it is the editor that ended, whichever of its slots the wait saw first.
qint32 HostSlot(qint32 lSlot);
bool ProcessTerminationEvent(qint32 lResult);
void HandleProcessTermination(qint32& lSlot);
void WriteShutDownFlag(bool bIsWordProcessor);
void StopWait();
void CloseWaitHandles();
// Watcher mode: waits on the process given with PID= (slot 1) and ends the program quietly
// when it ends.
void WatchMonitor();
// A template chooser registering after a wait left its slot out: the event slots move up
// one, keeping their objects, so the chooser's handle takes slot 10 beside them.
void MakeRoomForTemplateChooser();

}  // namespace modProcMonWndProc
