#include "platform/win/Files.h"
#include "platform/win/Processes.h"
#include "platform/win/Types.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <unistd.h>

namespace win {
namespace {
thread_local DWORD t_lastError = 0;
}

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD code) { t_lastError = code; }

QString errorText(DWORD code) {
    switch (code) {
    case error::SUCCESS: return QStringLiteral("The operation completed successfully.");
    case error::FILE_NOT_FOUND: return QStringLiteral("The system cannot find the file specified.");
    case error::PATH_NOT_FOUND: return QStringLiteral("The system cannot find the path specified.");
    case error::ACCESS_DENIED: return QStringLiteral("Access is denied.");
    case error::INVALID_HANDLE: return QStringLiteral("The handle is invalid.");
    case error::SHARING_VIOLATION:
        return QStringLiteral("The process cannot access the file because it is being used by another process.");
    case error::FILE_EXISTS: return QStringLiteral("The file exists.");
    case error::INVALID_PARAMETER: return QStringLiteral("The parameter is incorrect.");
    case error::BROKEN_PIPE: return QStringLiteral("The pipe has been ended.");
    case error::ALREADY_EXISTS: return QStringLiteral("Cannot create a file when that file already exists.");
    case error::MORE_DATA: return QStringLiteral("More data is available.");
    case error::NO_MORE_ITEMS: return QStringLiteral("No more data is available.");
    case error::NOT_OWNER: return QStringLiteral("Attempt to release mutex not owned by caller.");
    case error::INVALID_WINDOW_HANDLE: return QStringLiteral("Invalid window handle.");
    case error::PRIVILEGE_NOT_HELD: return QStringLiteral("A required privilege is not held by the client.");
    case error::MESSAGE_SYNC_ONLY: return QStringLiteral("The message can be used only with synchronous operations.");
    case error::TIMEOUT: return QStringLiteral("This operation returned because the timeout period expired.");
    default: return QStringLiteral("Unknown error %1.").arg(code);
    }
}

}  // namespace win

// ---- What a program started by CreateProcess takes from its starter. It lives here,
// in the one file every user of the library links, so every program of the system
// reports its readiness.
namespace win {
namespace {
std::atomic<int> g_readyFd{-1};
WORD g_showWindow = SW_SHOWNORMAL;
bool g_showGiven = false;
std::atomic<bool> g_firstShowTaken{false};

}  // namespace

void takeStarterChannels();
void takeStarterChannels() {
    bool ok = false;
    // The variable's name in a program's file is what tells a starter that the program
    // reports readiness (Processes.cpp).
    const int fd = qEnvironmentVariableIntValue("QUILLON_READY_FD", &ok);
    if (ok && fd >= 0) g_readyFd = fd;
    const int show = qEnvironmentVariableIntValue("QUILLON_SHOW_WINDOW", &ok);
    if (ok) {
        g_showWindow = WORD(show);
        g_showGiven = true;
    }
    // Our own children get channels of their own.
    qunsetenv("QUILLON_READY_FD");
    qunsetenv("QUILLON_SHOW_WINDOW");
    if (g_readyFd >= 0) QTimer::singleShot(0, [] { reportInputIdle(); });
}

WORD startupShowWindow() { return g_showWindow; }

int firstShowCommand(int command) {
    if (command == SW_HIDE || !g_showGiven || g_firstShowTaken.exchange(true)) return command;
    return g_showWindow;
}

void reportInputIdle() {
    const int fd = g_readyFd.exchange(-1);
    if (fd < 0) return;
    const char ready = 'R';
    // A starter that no longer waits has closed its end: the report is then lost, and the
    // program must not die of it.
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    (void)!::write(fd, &ready, 1);
    ::sigaction(SIGPIPE, &previous, nullptr);
    ::close(fd);
}

}  // namespace win

namespace {
void takeStarterChannelsAtStart() { win::takeStarterChannels(); }

// Qt keeps a few settings of its own for the user (the file dialog's last folder and view):
// in the application folder, with everything else the system writes for the user.
void keepQtSettingsInTheApplicationFolder() {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, win::applicationFolder());
}
}  // namespace
Q_COREAPP_STARTUP_FUNCTION(takeStarterChannelsAtStart)
Q_COREAPP_STARTUP_FUNCTION(keepQtSettingsInTheApplicationFolder)
