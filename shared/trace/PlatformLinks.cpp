#include "PlatformLinks.h"
#include "modAppTrace.h"

#include "platform/runtime/Error.h"
#include "platform/win/Files.h"
#include "platform/win/IniFiles.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Machine.h"
#include "platform/win/PrivateFiles.h"
#include "platform/win/Processes.h"
#include "platform/win/Windows.h"
#include "shared/toolkit/QuillonUtils.h"
#include "shared/toolkit/modPrioritySDK.h"

#include <QFile>
#include <QDeadlineTimer>
#include <QFileInfo>

#include <cstdlib>
#include <csignal>
#include <unistd.h>

namespace modAppTrace::links {

void debuggerOutput(const QString& text) { win::OutputDebugString(text); }

bool namedEventAlreadyExists(const QString& name) {
    const win::HANDLE event = win::CreateEvent(false, false, name);
    if (!event) return false;
    const bool existed = win::GetLastError() == win::error::ALREADY_EXISTS;
    win::CloseHandle(event);
    return existed;
}

HeldEvent::HeldEvent(const QString& name) : m_handle(win::CreateEvent(false, false, name)) {}
HeldEvent::~HeldEvent() {
    if (m_handle) win::CloseHandle(m_handle);
}
bool HeldEvent::valid() const { return m_handle != 0; }
void HeldEvent::signalAndClose() {
    if (!m_handle) return;
    win::SetEvent(m_handle);
    win::CloseHandle(m_handle);
    m_handle = 0;
}

quintptr findWindowByCaption(const QString& caption) { return win::FindWindow(QString(), caption); }
bool isWindow(quintptr window) { return window && win::IsWindow(window); }
QString windowCaption(quintptr window) { return win::GetWindowText(window, 80); }

FoundWindow lookUpWindow(quintptr window) {
    const win::FoundWindow found = win::LookUpWindow(window);
    return {found.window, found.processId, found.caption};
}

void sendCopyData(const FoundWindow& to, quintptr wParam, quintptr dataKind, const QByteArray& data) {
    win::COPYDATASTRUCT record;
    record.dwData = dataKind;
    record.cbData = win::DWORD(data.size());
    record.lpData = data.constData();
    win::LRESULT answer = 0;
    win::SendMessageTimeout({to.window, win::DWORD(to.processId), {}}, win::WM_COPYDATA, wParam,
                            reinterpret_cast<win::LPARAM>(&record), win::sendTimeoutMs, answer);
}

void sendClose(quintptr window) { win::SendMessage(window, win::WM_CLOSE, 0, 0); }

void postMessage(quintptr window, quint32 message, quintptr wParam, qintptr lParam) {
    win::PostMessage(window, message, wParam, lParam);
}

bool inSendMessage() { return win::InSendMessage() != 0; }

// Calls between components are direct calls here; the only time this thread may not
// call out is while it answers a message sent from elsewhere.
bool inModalLoop() { return false; }

namespace {
// Hands the child its input and the end of it; a child that ended before reading must
// not end this process with SIGPIPE.
void feed(win::HANDLE writeEnd, const QByteArray& data) {
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    const int fd = win::fileDescriptor(writeEnd);
    qsizetype written = 0;
    while (fd >= 0 && written < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + written, size_t(data.size() - written));
        if (n <= 0) break;
        written += n;
    }
    ::sigaction(SIGPIPE, &previous, nullptr);
}
}  // namespace

Started startProcess(const QString& commandLine, bool hide, bool suspended, const std::optional<QByteArray>& stdinData,
                     bool minimized) {
    Started result;
    win::STARTUPINFO startup;
    if (hide || minimized) {
        startup.dwFlags = win::STARTF_USESHOWWINDOW;
        startup.wShowWindow = hide ? win::SW_HIDE : win::SW_SHOWMINIMIZED;
    }
    win::HANDLE inputEnd = 0, feedEnd = 0;
    if (stdinData) {
        if (!win::CreatePipe(inputEnd, feedEnd)) {
            result.systemError = qint32(win::GetLastError());
            return result;
        }
        startup.dwFlags |= win::STARTF_USESTDHANDLES;
        startup.hStdInput = inputEnd;
    }
    const win::DWORD flags = win::NORMAL_PRIORITY_CLASS | (suspended ? win::CREATE_SUSPENDED : 0);
    win::PROCESS_INFORMATION info;
    const bool created = win::CreateProcess(QString(), commandLine, true, flags, QString(), startup, info) != 0;
    if (!created) result.systemError = qint32(win::GetLastError());
    if (stdinData) {
        // Only the child holds the read end now, so it sees the end of its input.
        win::CloseHandle(inputEnd);
        if (created) feed(feedEnd, *stdinData);
        win::CloseHandle(feedEnd);
    }
    if (!created) return result;
    if (suspended)
        result.thread = info.hThread;
    else if (info.hThread)
        win::CloseHandle(info.hThread);
    result.process = info.hProcess;
    return result;
}

void resumeWithPriority(Started& started, qint32 threadPriority) {
    if (!started.thread) return;
    modPrioritySDK::SetThreadPriorityLevel(threadPriority, started.thread, false);
    win::ResumeThread(started.thread);
    win::CloseHandle(started.thread);
    started.thread = 0;
}

qint32 waitForProcess(quintptr process, qint32 milliseconds, bool forInputIdle) {
    const win::DWORD limit = milliseconds < 1 ? win::INFINITE : win::DWORD(milliseconds);
    return qint32(forInputIdle ? win::WaitForInputIdle(process, limit) : win::WaitForProcess(process, limit));
}

void closeProcess(quintptr process) { win::CloseHandle(process); }

qint64 currentProcessId() { return win::GetCurrentProcessId(); }

void terminateEditorProcesses(const QString&, qint64 callerPid) {
    // Another installation's editor may share the user's application folder: only the
    // processes whose program lies in this installation's folder are ended.
    const QString installation = QFileInfo(modAppTrace::ModulePath()).canonicalFilePath();
    // One that this process may not end (not started by the system) is the editor that
    // started the recovery, closing by itself: it is waited for too, all within one bound,
    // before anything asks whether an editor still runs here.
    QDeadlineTimer deadline(kEditorEndWaitMs);
    for (const quint32 id : QuillonUtils::EditorProcessesOfThisFolder()) {
        if (qint64(id) == callerPid) continue;
        const QString program = QFileInfo(QStringLiteral("/proc/%1/exe").arg(id)).canonicalFilePath();
        if (QFileInfo(program).path() != installation) continue;
        if (const win::HANDLE h = win::OpenProcess(win::PROCESS_TERMINATE | win::SYNCHRONIZE, false, id)) {
            win::TerminateProcess(h, 1);
            win::WaitForProcess(h, win::DWORD(deadline.remainingTime()));
            win::CloseHandle(h);
        }
    }
}

bool editorRunsOnThisFolder() { return QuillonUtils::QNMTAlreadyRunning(); }

void exitProcess(int code) {
    std::fflush(nullptr);
    std::_Exit(code);
}

QString iniRead(const QString& file, const QString& section, const QString& key, const QString& fallback,
                int bufferChars) {
    QString value;
    win::GetPrivateProfileString(section, key, fallback, value, win::DWORD(bufferChars), file);
    return value;
}

// The session's statistics are stamps and counts that lose nobody's work in a crash:
// replaced atomically, so every program reads them whole, but not synced, as a sync and a
// folder sync for every count took a tenth of a login.
void iniWrite(const QString& file, const QString& section, const QString& key, const QString& value) {
    if (!win::WritePrivateProfileString(section, key, value, file, win::Replace::AtomicOnly))
        rt::raise(rt::err::PathFileAccessError);
}

void iniUpdate(const QString& file, const QString& section, const QString& key,
               const std::function<QString(const QString&)>& change) {
    if (!win::UpdatePrivateProfileString(section, key, change, file, win::Replace::AtomicOnly))
        rt::raise(rt::err::PathFileAccessError);
}

void iniDeleteSection(const QString& file, const QString& section) {
    if (!win::WritePrivateProfileString(section, QString(), QString(), file, win::Replace::AtomicOnly))
        rt::raise(rt::err::PathFileAccessError);
}

bool makePrivateFolder(const QString& path) { return win::makePrivateFolder(path); }

bool openPrivate(QFile& file, QIODevice::OpenMode mode) { return win::openPrivate(file, mode); }

win::Appended appendPrivate(const QString& path, const QByteArray& bytes) { return win::appendPrivate(path, bytes); }

bool replaceFileAtomically(const QString& path, const QByteArray& content) { return win::replaceFileAtomically(path, content); }

}  // namespace modAppTrace::links
