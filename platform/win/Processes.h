#pragma once
// Starting, watching, ending and prioritising processes.
//
// A command line is split into an argument list (blanks separate, a double-quoted
// stretch is one argument, quotes are removed) and the program is run directly, never
// through a shell. The program is the first argument, found as given, relative to the
// current folder, or on PATH; a name without ".exe" also matches one with it and the
// other way round, so the command lines the callers build for the installed system run
// the programs of the build.
//
// Readiness ("wait for input idle"): a child started here inherits a readiness channel.
// Every program of the system (anything linking this library with a Qt application)
// reports on it once its event loop first goes idle, that is when it is ready to
// handle messages. WaitForInputIdle returns 0 on that report, WAIT_TIMEOUT when the
// time passes first, and WAIT_FAILED when the child ends or closes the channel without
// reporting. A program that does not carry the reporter (a console tool, a shell, told
// by its file) is never ready for input, as a console program is not: the wait for it
// fails at once.
//
// Priorities map onto nice values: the class gives the process's base and the thread
// level moves the thread from it (classes idle 15, below normal 5, normal 0, above
// normal -5, high -10, realtime -15; levels idle +19, lowest +4, below normal +2,
// above normal -2, highest -4, time critical -20). A change the system
// refuses (a rise above what the user may set) fails with ACCESS_DENIED, is recorded in
// priorityRefusals(), and the Get calls go on reporting what is really in effect. An
// unprivileged user may not rise again after lowering, so going back to normal after
// below normal is refused too. A class moves the process's main thread only; its other
// threads keep their own levels. A process that did not set its own priority (a child,
// one opened by id) reads it from the main thread's nice value: every class and level
// pair reads back as set, except that the idle and time-critical levels, where they
// meet at an end of the range, read as the pair without them.
//
// The id of an instance that runs inside a process of the system in place of a process of
// its own (HostedInstances.h) works in OpenProcess and the calls on its handle alike.
//
// Terminating: only processes that a process of the user started here (each start is
// recorded in the runtime folder with the child's start time, so a reused process id
// is not mistaken for it) and the calling process itself may be ended.
#include "platform/win/Types.h"

#include <QString>
#include <QStringList>
#include <QList>
#include <functional>

namespace win {

constexpr DWORD STILL_ACTIVE = 259;

// Creation flags.
constexpr DWORD CREATE_SUSPENDED = 0x00000004;
constexpr DWORD NORMAL_PRIORITY_CLASS = 0x00000020;
constexpr DWORD IDLE_PRIORITY_CLASS = 0x00000040;
constexpr DWORD HIGH_PRIORITY_CLASS = 0x00000080;
constexpr DWORD REALTIME_PRIORITY_CLASS = 0x00000100;
constexpr DWORD BELOW_NORMAL_PRIORITY_CLASS = 0x00004000;
constexpr DWORD ABOVE_NORMAL_PRIORITY_CLASS = 0x00008000;
constexpr DWORD CREATE_NO_WINDOW = 0x08000000;
// This platform's own: the child is ended (SIGTERM) when its starter ends, however it ends,
// as a job that ends its processes when it closes would. The starter is the starting
// thread, so a program starts such helpers from the thread that lives as long as it does.
constexpr DWORD ENDS_WITH_STARTER = 0x40000000;

// Thread priority levels.
constexpr int THREAD_PRIORITY_IDLE = -15;
constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int THREAD_PRIORITY_HIGHEST = 2;
constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;
constexpr int THREAD_PRIORITY_ERROR_RETURN = 0x7FFFFFFF;

// Start-up information: only the fields that mean something here.
constexpr DWORD STARTF_USESHOWWINDOW = 0x00000001;
constexpr DWORD STARTF_USESTDHANDLES = 0x00000100;
constexpr WORD SW_HIDE = 0;
constexpr WORD SW_SHOWNORMAL = 1;
constexpr WORD SW_SHOWMINIMIZED = 2;
constexpr WORD SW_SHOWMAXIMIZED = 3;
constexpr WORD SW_MAXIMIZE = 3;
constexpr WORD SW_SHOWNOACTIVATE = 4;
constexpr WORD SW_SHOW = 5;
constexpr WORD SW_MINIMIZE = 6;
constexpr WORD SW_RESTORE = 9;

struct STARTUPINFO {
    DWORD cb = sizeof(STARTUPINFO);
    DWORD dwFlags = 0;
    WORD wShowWindow = SW_SHOWNORMAL;
    // With STARTF_USESTDHANDLES, the child's standard input: a file of CreateFile or the
    // read end of CreatePipe (Files.h). Its standard output and error stay the caller's.
    HANDLE hStdInput = 0;
};

struct PROCESS_INFORMATION {
    HANDLE hProcess = 0;
    HANDLE hThread = 0;
    DWORD dwProcessId = 0;
    DWORD dwThreadId = 0;
};

// The show state a program was started with (STARTF_USESHOWWINDOW), for its first
// window: SW_SHOWNORMAL when the starter left it to the program.
WORD startupShowWindow();
// The show command for a program's first shown top-level window: when the starter gave
// a show state, that state replaces the first command that would show a window, once
// per process (a program started hidden stays hidden until it shows a window again).
// Other commands pass unchanged. ShowWindow applies it to top-level windows; a form
// shown without ShowWindow asks it before its first show.
int firstShowCommand(int command);

// Starts the program of the command line with the caller's environment. currentFolder
// empty keeps the caller's. With CREATE_SUSPENDED the child is stopped before its first
// instruction until ResumeThread. On failure: FALSE and GetLastError() (FILE_NOT_FOUND
// for a program that cannot be found, ACCESS_DENIED for one that may not be run,
// INVALID_HANDLE for a standard input that is no file or pipe). A caller that hands a
// pipe as standard input closes its read end after the start, writes with WriteFile
// and closes the write end, so that the child sees the end of its input.
BOOL CreateProcess(const QString& applicationName, const QString& commandLine, bool inheritHandles,
                   DWORD creationFlags, const QString& currentFolder, const STARTUPINFO& startup,
                   PROCESS_INFORMATION& info);
// The same from an argument list (program first), for callers that have one.
BOOL CreateProcessWithArguments(const QStringList& arguments, DWORD creationFlags, const QString& currentFolder,
                                const STARTUPINFO& startup, PROCESS_INFORMATION& info);

// Lets a suspended child run; the previous suspend count (1), 0 when it was running,
// 0xFFFFFFFF for a bad handle.
DWORD ResumeThread(HANDLE thread);

// Waits for a process to end: WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED (values of
// KernelObjects.h). WaitForSingleObject accepts process handles too.
DWORD WaitForProcess(HANDLE process, DWORD timeoutMs);
// Waits for readiness (see above): 0, WAIT_TIMEOUT or WAIT_FAILED.
DWORD WaitForInputIdle(HANDLE process, DWORD timeoutMs);
// The program side: report readiness now rather than at the first idle of the event
// loop (a program that must finish its start-up first calls it when done). Once only.
void reportInputIdle();

// STILL_ACTIVE (259) while running; the exit status, or 128 + the signal number for a
// child ended by a signal.
BOOL GetExitCodeProcess(HANDLE process, DWORD& exitCode);

constexpr DWORD PROCESS_TERMINATE = 0x0001;
constexpr DWORD PROCESS_QUERY_INFORMATION = 0x0400;
constexpr DWORD SYNCHRONIZE_PROCESS = 0x00100000;
constexpr DWORD PROCESS_ALL_ACCESS = 0x1F0FFF;

// A handle to a running process of the user by its id; 0 with INVALID_PARAMETER when
// there is none, ACCESS_DENIED when it belongs to another user.
HANDLE OpenProcess(DWORD access, bool inheritHandle, DWORD processId);
// Ends the process with the exit code. ACCESS_DENIED unless it is the caller itself or
// a process started here and recorded (see above).
BOOL TerminateProcess(HANDLE process, UINT exitCode);
DWORD GetProcessId(HANDLE process);

// Pseudo handles of the caller, never closed.
HANDLE GetCurrentProcess();
HANDLE GetCurrentThread();
DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId();

DWORD GetPriorityClass(HANDLE process);
BOOL SetPriorityClass(HANDLE process, DWORD priorityClass);
int GetThreadPriority(HANDLE thread);
BOOL SetThreadPriority(HANDLE thread, int level);

// The priority changes the system refused, oldest first, as readable lines.
QStringList priorityRefusals();

// A process of the user's, as the process list reports it.
struct ProcessEntry {
    DWORD processId = 0;
    DWORD parentProcessId = 0;
    QString exeFile;  // file name of the program, no folder
    // The runtime folder its environment chooses (RuntimeFolder.h), where it holds its
    // named objects' locks: the processes of one application folder share it.
    QString runtimeFolder;
};
// The user's running processes, by ascending id; given `named`, only those whose program's
// file name it takes. Only a listed process has its environment read, the dearest part of
// a walk, so a walk for a few programs costs little more than the process table's stat.
QList<ProcessEntry> enumerateProcesses(const std::function<bool(const QString& exeFile)>& named = {});

// Tests give the process list a table of their own while a ProcessTableOverride lives:
// each row is a process with its owner's user id, and only the rows of the calling user
// are listed.
struct ProcessTableRow {
    ProcessEntry entry;
    qint64 userId = -1;
};
class ProcessTableOverride {
public:
    explicit ProcessTableOverride(QList<ProcessTableRow> rows);
    ~ProcessTableOverride();
    ProcessTableOverride(const ProcessTableOverride&) = delete;
    ProcessTableOverride& operator=(const ProcessTableOverride&) = delete;
};

// Splits a command line into its arguments as CreateProcess does.
QStringList splitCommandLine(const QString& commandLine);

}  // namespace win
