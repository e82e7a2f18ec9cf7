#include "HangWatch.h"

#include "platform/win/Windows.h"
#include "shared/editorutil/ContainerWindow.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "components/NorvaneDbg/clsErrorToDiagnose.h"
#include "components/NorvaneDbg/clsHangDump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <signal.h>
#include <thread>

namespace modProcMonWndProc {

struct HangWatch::Shared {
    QString appFolder;
    std::function<void(qint32, int)> hung;
    int notRespondingMs = kNotRespondingMs;
    std::atomic<qint32> processId{0};
    std::mutex mutex;
    std::condition_variable wake;
    std::atomic<bool> stop{false};
    bool started = false;
};

namespace {

// The editor's command window when it belongs to the watched process; 0 before the editor
// has written it, or when the file is left from an earlier editor.
win::HWND editorWindow(const QString& appFolder, qint32 processId) {
    QFile file(appFolder + QLatin1Char('/') + ContainerWindow::kHandleFile);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    bool number = false;
    const auto handle = win::HWND(QString::fromUtf8(file.readLine()).trimmed().toULongLong(&number));
    win::DWORD owner = 0;
    if (!number || !handle) return 0;
    win::GetWindowThreadProcessId(handle, &owner);
    return qint32(owner) == processId ? handle : 0;
}

bool stopped(HangWatch::Shared& s, int waitMs) {
    std::unique_lock lock(s.mutex);
    return s.wake.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return s.stop.load(); });
}

// One message in flight at a time: a connection to a process that does not read stays
// one pending connection a minute, not one a probe.
void probe(const std::shared_ptr<HangWatch::Shared>& shared) {
    HangWatch::Shared& s = *shared;
    qint32 hungProcess = 0;
    while (!stopped(s, kProbeEveryMs)) {
        const qint32 processId = s.processId;
        const win::HWND window = editorWindow(s.appFolder, processId);
        if (!window) continue;
        win::LRESULT answer = 0;
        if (win::SendMessageTimeout(window, win::WM_THREAD_PROBE, 0, 0, s.notRespondingMs, answer)) {
            hungProcess = 0;
            continue;
        }
        // An editor that has ended is the wait's to handle, and one already dumped waits
        // for its next answer.
        if (win::GetLastError() != win::error::TIMEOUT || ::kill(processId, 0) != 0 || hungProcess == processId) continue;
        hungProcess = processId;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [shared, processId] {
            if (!shared->stop) shared->hung(processId, shared->notRespondingMs);
        });
    }
}

}  // namespace

HangWatch::HangWatch(const QString& appFolder, std::function<void(qint32, int)> hung) : m_shared(std::make_shared<Shared>()) {
    m_shared->appFolder = appFolder;
    m_shared->hung = std::move(hung);
    m_shared->notRespondingMs = modAppTrace::LabTestMs(QStringLiteral("ProcMon"), QStringLiteral("NotRespondingMs"), kNotRespondingMs);
}

HangWatch::~HangWatch() {
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->stop = true;
    }
    m_shared->wake.notify_all();
}

void HangWatch::watch(qint32 processId) {
    m_shared->processId = processId;
    std::lock_guard lock(m_shared->mutex);
    if (m_shared->started) return;
    m_shared->started = true;
    // Left to run out: a message in flight may keep it up to a minute past the monitor's end.
    std::thread(probe, m_shared).detach();
}

void DumpHungEditor(qint32 processId, int notRespondingMs) {
    trace::Procedure proc(QStringLiteral("modProcMonWndProc.DumpHungEditor"));
    proc.logged([&] {
        modAppTrace::GlobalErrorsLog(proc.source(),
                                     QStringLiteral("QuillonMT (process %1) is not responding: it has not answered for %2 seconds.")
                                         .arg(processId)
                                         .arg(notRespondingMs / 1000.0),
                                     2);
        NorvaneDbg::clsErrorToDiagnose request;
        request.SetErrorSpec(QStringLiteral("QuillonMT.NotResponding"));
        request.SetOtherProcessesToDump(qint32(NorvaneDbg::ProcessBitMap::pbm_QuillonMT));
        modAppTrace::GlobalTrace(proc.source(), NorvaneDbg::clsHangDump().DumpSpecifiedProcesses(request));
    });
}

}  // namespace modProcMonWndProc
