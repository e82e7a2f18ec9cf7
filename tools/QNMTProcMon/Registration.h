#pragma once
// The process monitor's command line and the registration of the session's vital processes:
// each posts 1025 + its slot with its process id, and the monitor keeps a wait handle per slot
// and records the id in ProcessList.ini.
#include "platform/win/KernelObjects.h"

#include <QString>
#include <QVector>
#include <functional>

namespace modProcMonWndProc {

inline constexpr quint32 kFirstRegistration = 1025;
inline constexpr qint32 kTemplateSlot = 10;
inline constexpr qint32 kEditorSlot = 8;
inline constexpr quint32 kStartWatching = 1036;

struct WatchState {
    QVector<win::HANDLE> m_hWaitHandles;
    qint32 m_lMaxProcessIndex = 10;
    qint32 m_lLastIndex = 0;
    QString m_sLogRoot;
    QString m_sShutDownEventName;
    bool m_bWatcher = false;
    qint32 m_lMonitorPID = 0;
    // The wait of the watch loop, started by 1036 and after a word-processor replacement.
    std::function<void()> startWait;
    std::function<void()> stopWait;
    // The wait on what is registered so far, started by the editor's own registration.
    std::function<void()> watchEditor;
};
WatchState& watchState();

// The baseline of crash dumps, and the module's flags and counters cleared.
void Init();
// Puts NewWindowProc in front of the window's procedure; false (logged) when it cannot.
// In watcher mode it then watches the given process.
bool SetWndProc(win::HWND hWnd);
// A sender of another user was refused before its message reached the window.
void LogRefusedSender(win::DWORD processId, qint64 userId);
void AssignCommandlineParm(const QString& sName, const QString& sValue);
void SetupLogVars();
void InitWatchArray();
QString ProcessName(qint32 lSlot);
bool ProcMonMessage(qint32 lSlot);
bool AddQNMTWait(qint32 lSlot, qint32 lProcessId, bool bLogIt);
win::HANDLE AddWatchHandle(qint32 lSlot, qint32 lProcessId);
void LogProcessID(qint32 lSlot, qint32 lProcessId);
// The monitor's window procedure: registrations, 1036 and WM_CLOSE; any other message goes to
// the previous procedure, whose result is returned.
win::LRESULT NewWindowProc(win::HWND hWnd, win::UINT uMsg, win::WPARAM wParam, win::LPARAM lParam,
                           const std::function<win::LRESULT(win::HWND, win::UINT, win::WPARAM, win::LPARAM)>& previous);

}  // namespace modProcMonWndProc
