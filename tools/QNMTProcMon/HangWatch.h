#pragma once
// The process monitor's watch for an editor that no longer answers. The editor's own
// time-out monitors run inside it and stop with it, so the watch runs here, outside: a
// thread of the monitor sends a thread probe to the editor's command window (the handle it
// leaves in QNMTMessageHwnd.txt) every few seconds, and when a message stays unanswered for
// kNotRespondingMs (a developer's LabTest.ini may set "NotRespondingMs" of [ProcMon]) it has
// the monitor's thread take the editor's hang dump, once for each time the editor stops
// answering.
#include <QString>
#include <functional>
#include <memory>

namespace modProcMonWndProc {

inline constexpr int kProbeEveryMs = 5000;
inline constexpr int kNotRespondingMs = 60000;

class HangWatch {
public:
    // hung runs on the thread that makes the watch, through its event loop, with the
    // editor's process id and how long it has not answered.
    HangWatch(const QString& appFolder, std::function<void(qint32 processId, int notRespondingMs)> hung);
    ~HangWatch();
    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;
    // Watches this editor from now on; the first call starts the watch.
    void watch(qint32 processId);

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};

// What the monitor does for a hung editor: logs it, and takes its hang dump into the Dumps
// folder with the notice of the debug library up meanwhile. The dump leaves the editor as
// it was: stopped or running.
void DumpHungEditor(qint32 processId, int notRespondingMs);

}  // namespace modProcMonWndProc
