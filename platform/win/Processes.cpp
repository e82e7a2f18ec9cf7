#include "platform/win/Processes.h"

#include "platform/win/Files.h"
#include "platform/win/Handles.h"
#include "platform/win/HostedInstances.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/ProcessIdentity.h"
#include "platform/win/ProcessRecord.h"
#include "platform/win/RuntimeFolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>

extern char** environ;

namespace win {
namespace {

constexpr int readyChannelFd = 3;
constexpr int execErrorFd = 4;
constexpr HANDLE currentProcessHandle = static_cast<HANDLE>(-1);
constexpr HANDLE currentThreadHandle = static_cast<HANDLE>(-2);

int highFd(int fd) {
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
    ::close(fd);
    return moved;
}

bool makePipe(int& readEnd, int& writeEnd) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    readEnd = highFd(fds[0]);
    writeEnd = highFd(fds[1]);
    return readEnd >= 0 && writeEnd >= 0;
}

}  // namespace

namespace detail {

void recordStartPriority(DWORD pid);

// A process known to this one: a child started here (which this process reaps) or one
// opened by its id.
class Process : public KernelObject {
public:
    Process(DWORD pid, bool child, int readyFd)
        : m_pid(pid), m_child(child), m_readyFd(readyFd), m_startTime(processStartTime(pid)) {}
    ~Process() override {
        if (m_readyFd >= 0) ::close(m_readyFd);
        if (m_child && !m_ended) adoptOrphan(m_pid);
    }
    bool waitable() const override { return true; }
    DWORD tryAcquire() override { return poll() ? WAIT_OBJECT_0 : WAIT_TIMEOUT; }

    DWORD pid() const { return m_pid; }
    bool isChild() const { return m_child; }

    // Whether it has ended; a child is reaped on the way.
    bool poll() {
        if (m_ended) return true;
        if (m_child) {
            int status = 0;
            const pid_t r = ::waitpid(pid_t(m_pid), &status, WNOHANG);
            if (r == pid_t(m_pid)) {
                m_ended = true;
                if (m_terminatedWith) m_exitCode = *m_terminatedWith;
                else if (WIFEXITED(status)) m_exitCode = DWORD(WEXITSTATUS(status));
                else if (WIFSIGNALED(status)) m_exitCode = 128 + DWORD(WTERMSIG(status));
            } else if (r < 0 && errno == ECHILD) {
                m_ended = true;  // reaped elsewhere; the code is lost
            }
        } else if (!processAlive(m_pid, m_startTime)) {
            m_ended = true;
            if (m_terminatedWith) m_exitCode = *m_terminatedWith;
        }
        return m_ended;
    }
    DWORD exitCode() { return poll() ? m_exitCode : STILL_ACTIVE; }

    // Readiness: 1 reported, 0 not yet, -1 never (the channel closed unreported).
    int readiness(int waitMs) {
        if (m_ready != 0 || m_readyFd < 0) return m_readyFd < 0 && m_ready == 0 ? -1 : m_ready;
        pollfd p{m_readyFd, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0) return 0;
        char c = 0;
        const ssize_t n = ::read(m_readyFd, &c, 1);
        if (n == 1) m_ready = 1;
        else if (n == 0) m_ready = -1;
        else return 0;
        ::close(m_readyFd);
        m_readyFd = -1;
        return m_ready;
    }

    bool terminate(UINT code) {
        m_terminatedWith = code;
        if (::kill(pid_t(m_pid), SIGKILL) != 0) return false;
        if (m_suspended) ::kill(pid_t(m_pid), SIGCONT);
        return true;
    }
    bool m_suspended = false;

    quint64 startTime() const { return m_startTime; }

    // The program file of a child, to tell whether it can report readiness at all.
    QString program;
    std::optional<bool> reportsReadiness;

private:
    static void adoptOrphan(DWORD pid);

    DWORD m_pid;
    bool m_child;
    int m_readyFd;
    quint64 m_startTime;
    bool m_ended = false;
    DWORD m_exitCode = STILL_ACTIVE;
    std::optional<UINT> m_terminatedWith;
    int m_ready = 0;
};

// A child whose handles were closed while it ran is reaped the moment it ends, by a thread
// that waits for it alone, so none is left a zombie while this process goes on.
void Process::adoptOrphan(DWORD pid) {
    std::thread([pid] {
        while (::waitpid(pid_t(pid), nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

// The primary thread of a child: what ResumeThread and the thread priority act on.
class Thread : public KernelObject {
public:
    Thread(std::shared_ptr<Process> process, DWORD tid) : m_process(std::move(process)), m_tid(tid) {}
    const std::shared_ptr<Process>& process() const { return m_process; }
    DWORD tid() const { return m_tid; }

private:
    std::shared_ptr<Process> m_process;
    DWORD m_tid;
};

std::shared_ptr<Process> processOf(HANDLE handle) {
    if (handle == currentProcessHandle) return nullptr;
    return handleAs<Process>(handle);
}

DWORD threadIdOf(HANDLE handle) {
    if (handle == currentThreadHandle) return DWORD(::gettid());
    auto thread = handleAs<Thread>(handle);
    return thread ? thread->tid() : 0;
}

DWORD processIdOf(HANDLE handle) {
    if (handle == currentProcessHandle) return DWORD(::getpid());
    auto process = handleAs<Process>(handle);
    return process ? process->pid() : 0;
}

}  // namespace detail

using detail::Process;
using detail::Thread;

QStringList splitCommandLine(const QString& commandLine) {
    QStringList arguments;
    QString current;
    bool inQuotes = false, any = false;
    for (const QChar c : commandLine) {
        if (c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            any = true;
        } else if ((c == QLatin1Char(' ') || c == QLatin1Char('\t')) && !inQuotes) {
            if (any) arguments << current;
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any) arguments << current;
    return arguments;
}

namespace {

// The program's file, tried as given and with ".exe" added or removed; a bare name is
// looked for on PATH. Empty when none can be run.
QString findProgram(const QString& program, DWORD& error) {
    QStringList names{program};
    if (program.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) names << program.chopped(4);
    else names << program + QStringLiteral(".exe");
    QStringList folders;
    if (program.contains(QLatin1Char('/'))) folders << QString();
    else folders = QString::fromLocal8Bit(qgetenv("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    error = error::FILE_NOT_FOUND;
    for (const QString& folder : folders) {
        for (const QString& name : names) {
            const QString candidate = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
            const QFileInfo info(candidate);
            if (!info.exists() || info.isDir()) continue;
            if (!info.isExecutable()) {
                error = error::ACCESS_DENIED;
                continue;
            }
            return info.absoluteFilePath();
        }
    }
    return {};
}

// showWindow -1: the starter gave no show state.
std::vector<QByteArray> childEnvironment(int showWindow) {
    std::vector<QByteArray> env;
    for (char** e = environ; *e; ++e) {
        const QByteArray entry(*e);
        if (entry.startsWith("QUILLON_READY_FD=") || entry.startsWith("QUILLON_SHOW_WINDOW=")) continue;
        env.push_back(entry);
    }
    env.push_back("QUILLON_READY_FD=" + QByteArray::number(readyChannelFd));
    if (showWindow >= 0) env.push_back("QUILLON_SHOW_WINDOW=" + QByteArray::number(showWindow));
    return env;
}

std::vector<char*> pointers(std::vector<QByteArray>& texts) {
    std::vector<char*> out;
    for (auto& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

// What the child needs between its start and its program's, all made before it starts.
struct ChildStart {
    int inputFd, readyWrite, errorWrite;
    bool suspended;
    pid_t endsWith;
    const char* folder;
    const char* path;
    char** argv;
    char** envp;
};

// Runs in the child between its start and exec: only calls that are safe there.
[[noreturn]] void becomeChild(const ChildStart& c) {
    // The starter may have ended before the signal was asked for.
    if (c.endsWith > 0 && (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != c.endsWith)) ::_exit(0);
    // First, as the input may sit on a descriptor that the channels take next.
    if (c.inputFd == 0) ::fcntl(0, F_SETFD, 0);
    else if (c.inputFd > 0) ::dup2(c.inputFd, 0);
    ::dup2(c.readyWrite, readyChannelFd);
    ::dup2(c.errorWrite, execErrorFd);
    ::fcntl(execErrorFd, F_SETFD, FD_CLOEXEC);
    ::syscall(SYS_close_range, execErrorFd + 1, ~0U, 0);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (c.suspended) ::raise(SIGSTOP);
    if (c.folder && ::chdir(c.folder) != 0) {
        const int e = errno;
        (void)!::write(execErrorFd, &e, sizeof e);
        ::_exit(127);
    }
    ::execve(c.path, c.argv, c.envp);
    const int e = errno;
    (void)!::write(execErrorFd, &e, sizeof e);
    ::_exit(127);
}

// A child that borrows its starter's memory: no handler of the starter's may run on it, so
// each handled signal goes back to its default (as exec would make it) before any is let in.
int borrowingChild(void* start) {
    for (int s = 1; s < NSIG; ++s) {
        struct sigaction now {};
        if (::sigaction(s, nullptr, &now) != 0 || now.sa_handler == SIG_IGN || now.sa_handler == SIG_DFL) continue;
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        ::sigaction(s, &byDefault, nullptr);
    }
    becomeChild(*static_cast<const ChildStart*>(start));
}

// The child started. A fork copies the starter's whole address space for a child that only
// replaces it, and the starter then waits while the child's exec tears the copy down: a large
// editor pays milliseconds for each. So the child borrows the memory, the starting thread held
// until the program runs (or the start fails), as the C library's posix_spawn does; all signals are
// blocked meanwhile. A suspended child stops before its program, so it is forked: a borrowing
// one would hold its starter.
pid_t startChild(const ChildStart& start) {
    if (start.suspended) {
        const pid_t pid = ::fork();
        if (pid == 0) becomeChild(start);
        return pid;
    }
    constexpr size_t stackSize = 64 * 1024;
    void* stack = ::mmap(nullptr, stackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (stack == MAP_FAILED) return -1;
    sigset_t all, before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    const pid_t pid = ::clone(borrowingChild, static_cast<char*>(stack) + stackSize, CLONE_VM | CLONE_VFORK | SIGCHLD,
                              const_cast<ChildStart*>(&start));
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ::munmap(stack, stackSize);
    return pid;
}

DWORD errorFromErrno(int e) {
    switch (e) {
    case ENOENT: return error::FILE_NOT_FOUND;
    case ENOTDIR: return error::PATH_NOT_FOUND;
    case EACCES:
    case EPERM: return error::ACCESS_DENIED;
    case ENOEXEC: return error::BAD_FORMAT;
    case ENOMEM: return error::NOT_ENOUGH_MEMORY;
    default: return error::INVALID_PARAMETER;
    }
}

// Whether the program carries this library's readiness reporter, as every program of
// the system does: the reporter's variable name is in its file. Any other program (a
// console tool, a shell) has no event loop that could report, so a wait for its input
// idle fails at once, as it did for a program without a message queue.
bool carriesReadinessReporter(const QString& program) {
    QFile file(program);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0) return false;
    const uchar* bytes = file.map(0, file.size());
    if (!bytes) return false;
    static constexpr char mark[] = "QUILLON_READY_FD";
    const bool found = ::memmem(bytes, size_t(file.size()), mark, sizeof mark - 1) != nullptr;
    file.unmap(const_cast<uchar*>(bytes));
    return found;
}

}  // namespace

BOOL CreateProcessWithArguments(const QStringList& arguments, DWORD creationFlags, const QString& currentFolder,
                                const STARTUPINFO& startup, PROCESS_INFORMATION& info) {
    info = {};
    if (arguments.isEmpty()) {
        SetLastError(error::FILE_NOT_FOUND);
        return FALSE;
    }
    DWORD findError = 0;
    const QString program = findProgram(arguments.first(), findError);
    if (program.isEmpty()) {
        SetLastError(findError);
        return FALSE;
    }
    if (!currentFolder.isEmpty() && !QFileInfo(currentFolder).isDir()) {
        SetLastError(error::PATH_NOT_FOUND);
        return FALSE;
    }
    int inputFd = -1;
    if (startup.dwFlags & STARTF_USESTDHANDLES) {
        inputFd = fileDescriptor(startup.hStdInput);
        if (inputFd < 0) {
            SetLastError(error::INVALID_HANDLE);
            return FALSE;
        }
    }
    const bool suspended = creationFlags & CREATE_SUSPENDED;
    const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? int(startup.wShowWindow) : -1;

    QByteArray path = QFile::encodeName(program);
    QByteArray folder = QFile::encodeName(currentFolder);
    std::vector<QByteArray> argTexts;
    for (const QString& a : arguments) argTexts.push_back(a.toLocal8Bit());
    std::vector<QByteArray> envTexts = childEnvironment(show);
    std::vector<char*> argv = pointers(argTexts), envp = pointers(envTexts);

    int readyRead = -1, readyWrite = -1, errorRead = -1, errorWrite = -1;
    if (!makePipe(readyRead, readyWrite) || !makePipe(errorRead, errorWrite)) {
        SetLastError(error::NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    const pid_t starter = (creationFlags & ENDS_WITH_STARTER) ? ::getpid() : 0;
    const pid_t pid = startChild({inputFd, readyWrite, errorWrite, suspended, starter,
                                  folder.isEmpty() ? nullptr : folder.constData(), path.constData(), argv.data(), envp.data()});
    ::close(readyWrite);
    ::close(errorWrite);
    if (pid < 0) {
        ::close(readyRead);
        ::close(errorRead);
        SetLastError(error::NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    if (suspended) {
        int status = 0;
        while (::waitpid(pid, &status, WUNTRACED) < 0 && errno == EINTR) {
        }
        ::close(errorRead);  // a failure after resumption shows as exit code 127
    } else {
        int childErrno = 0;
        ssize_t n;
        while ((n = ::read(errorRead, &childErrno, sizeof childErrno)) < 0 && errno == EINTR) {
        }
        ::close(errorRead);
        if (n == sizeof childErrno) {
            ::close(readyRead);
            ::waitpid(pid, nullptr, 0);
            SetLastError(errorFromErrno(childErrno));
            return FALSE;
        }
    }
    detail::recordStartedProcess(DWORD(pid));
    detail::recordStartPriority(DWORD(pid));
    auto process = std::make_shared<Process>(DWORD(pid), true, readyRead);
    process->m_suspended = suspended;
    process->program = program;
    info.dwProcessId = DWORD(pid);
    info.dwThreadId = DWORD(pid);
    info.hProcess = detail::addHandle(process);
    info.hThread = detail::addHandle(std::make_shared<Thread>(process, DWORD(pid)));
    if (creationFlags & (IDLE_PRIORITY_CLASS | BELOW_NORMAL_PRIORITY_CLASS | ABOVE_NORMAL_PRIORITY_CLASS |
                         HIGH_PRIORITY_CLASS | REALTIME_PRIORITY_CLASS))
        SetPriorityClass(info.hProcess, creationFlags & 0xC1E0);
    SetLastError(error::SUCCESS);
    return TRUE;
}

BOOL CreateProcess(const QString& applicationName, const QString& commandLine, bool, DWORD creationFlags,
                   const QString& currentFolder, const STARTUPINFO& startup, PROCESS_INFORMATION& info) {
    QStringList arguments = splitCommandLine(commandLine);
    if (!applicationName.isEmpty()) {
        if (arguments.isEmpty()) arguments << applicationName;
        else arguments[0] = applicationName;
    }
    return CreateProcessWithArguments(arguments, creationFlags, currentFolder, startup, info);
}

DWORD ResumeThread(HANDLE handle) {
    auto thread = detail::handleAs<Thread>(handle);
    if (!thread) {
        SetLastError(error::INVALID_HANDLE);
        return 0xFFFFFFFF;
    }
    Process& process = *thread->process();
    if (!process.m_suspended) return 0;
    process.m_suspended = false;
    ::kill(pid_t(process.pid()), SIGCONT);
    return 1;
}

DWORD WaitForProcess(HANDLE handle, DWORD timeoutMs) {
    if (detail::isHostedHandle(handle)) return WaitForSingleObject(handle, timeoutMs);
    auto process = detail::processOf(handle);
    if (!process) {
        SetLastError(error::INVALID_HANDLE);
        return WAIT_FAILED;
    }
    return detail::waitFor(*process, timeoutMs);
}

DWORD WaitForInputIdle(HANDLE handle, DWORD timeoutMs) {
    if (detail::isHostedHandle(handle)) return 0;  // an instance is ready once registered
    auto process = detail::processOf(handle);
    if (!process) {
        SetLastError(error::INVALID_HANDLE);
        return WAIT_FAILED;
    }
    if (process->isChild()) {
        if (!process->reportsReadiness) process->reportsReadiness = carriesReadinessReporter(process->program);
        if (!*process->reportsReadiness) {
            SetLastError(error::NOT_CONNECTED);
            return WAIT_FAILED;
        }
    }
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const qint64 left = timeoutMs == INFINITE ? 50 : std::max<qint64>(0, qint64(timeoutMs) - clock.elapsed());
        const int state = process->readiness(int(std::min<qint64>(left, 50)));
        if (state == 1) return 0;
        if (state == -1) {
            SetLastError(error::NOT_CONNECTED);
            return WAIT_FAILED;
        }
        if (timeoutMs != INFINITE && clock.elapsed() >= qint64(timeoutMs)) return WAIT_TIMEOUT;
    }
}

BOOL GetExitCodeProcess(HANDLE handle, DWORD& exitCode) {
    if (handle == currentProcessHandle) {
        exitCode = STILL_ACTIVE;
        return TRUE;
    }
    if (detail::isHostedHandle(handle)) {
        exitCode = detail::hostedExitCode(handle);
        return TRUE;
    }
    auto process = detail::processOf(handle);
    if (!process) {
        SetLastError(error::INVALID_HANDLE);
        return FALSE;
    }
    exitCode = process->exitCode();
    return TRUE;
}

HANDLE OpenProcess(DWORD, bool, DWORD processId) {
    if (isHostedProcessId(processId)) return detail::openHostedProcess(processId);
    const qint64 owner = detail::processOwner(processId);
    if (owner < 0 || !detail::processAlive(processId, 0)) {
        SetLastError(error::INVALID_PARAMETER);
        return 0;
    }
    if (owner != qint64(::getuid())) {
        SetLastError(error::ACCESS_DENIED);
        return 0;
    }
    return detail::addHandle(std::make_shared<Process>(processId, false, -1));
}

BOOL TerminateProcess(HANDLE handle, UINT exitCode) {
    if (handle == currentProcessHandle) ::_exit(int(exitCode));
    if (detail::isHostedHandle(handle)) return detail::terminateHosted(handle, exitCode);
    auto process = detail::processOf(handle);
    if (!process) {
        SetLastError(error::INVALID_HANDLE);
        return FALSE;
    }
    if (process->poll()) return TRUE;
    const bool mine = process->pid() == DWORD(::getpid());
    if (!mine && !detail::wasStartedHere(process->pid())) {
        SetLastError(error::ACCESS_DENIED);
        return FALSE;
    }
    if (!process->terminate(exitCode)) {
        SetLastError(error::ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}

DWORD GetProcessId(HANDLE handle) {
    return detail::isHostedHandle(handle) ? detail::hostedProcessId(handle) : detail::processIdOf(handle);
}
HANDLE GetCurrentProcess() { return currentProcessHandle; }
HANDLE GetCurrentThread() { return currentThreadHandle; }
DWORD GetCurrentProcessId() { return DWORD(::getpid()); }
DWORD GetCurrentThreadId() { return DWORD(::gettid()); }

namespace {

std::optional<QList<ProcessTableRow>>& processTableOverride() {
    static std::optional<QList<ProcessTableRow>> rows;
    return rows;
}

// The runtime folder a process chooses, from the environment it was started with.
QString runtimeFolderOfProcess(DWORD pid, qint64 userId) {
    QFile file(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QList<QByteArray> variables = file.readAll().split('\0');
    return runtimeFolderOf(
        [&](const char* name) {
            const QByteArray prefix = QByteArray(name) + '=';
            for (const QByteArray& v : variables)
                if (v.startsWith(prefix)) return v.mid(prefix.size());
            return QByteArray();
        },
        userId);
}

// The field of a space-separated line that starts at `from`; empty past its end.
QByteArrayView fieldAt(QByteArrayView line, qsizetype from) {
    if (from >= line.size()) return {};
    const QByteArrayView rest = line.sliced(from);
    const qsizetype end = rest.indexOf(' ');
    return end < 0 ? rest : rest.first(end);
}

// The whole of a small /proc file, read with plain calls: a walk reads one for every
// process on the machine, and a QFile's set-up cost more than the read.
QByteArray procFile(int proc, const char* path) {
    const int fd = ::openat(proc, path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    QByteArray bytes;
    char block[1024];
    for (ssize_t n; (n = ::read(fd, block, sizeof block)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        bytes.append(block, n);
    }
    ::close(fd);
    return bytes;
}

// The file name of the program the process runs; empty when the link cannot be read, and
// `none` when there is no link at all (a kernel thread, or a process past its end).
QString programFile(int proc, const char* exePath, bool& none) {
    char target[4096];
    const ssize_t n = ::readlinkat(proc, exePath, target, sizeof target);
    none = n < 0 && errno == ENOENT;
    if (n <= 0 || n == ssize_t(sizeof target)) return {};
    QByteArrayView path(target, n);
    if (path.endsWith(" (deleted)")) path.chop(10);  // a program replaced while it runs
    return QFile::decodeName(path.sliced(path.lastIndexOf('/') + 1).toByteArray());
}

QList<ProcessEntry> systemProcesses(qint64 userId, const std::function<bool(const QString&)>& named) {
    QList<ProcessEntry> entries;
    DIR* listing = ::opendir("/proc");
    if (!listing) return entries;
    const int proc = ::dirfd(listing);
    QList<DWORD> ids;
    while (const dirent* item = ::readdir(listing)) {
        bool numeric = false;
        const DWORD pid = QByteArrayView(item->d_name).toUInt(&numeric);
        if (numeric) ids << pid;
    }
    std::sort(ids.begin(), ids.end());
    const auto ownedByTheUser = [&](const QByteArray& number) {
        struct stat owner {};
        return ::fstatat(proc, number.constData(), &owner, 0) == 0 && S_ISDIR(owner.st_mode) && qint64(owner.st_uid) == userId;
    };
    for (const DWORD pid : ids) {
        ProcessEntry entry;
        entry.processId = pid;
        const QByteArray number = QByteArray::number(pid);
        // A walk meets every process and wants a few programs: one whose program is not
        // wanted is passed over before its owner is looked at or its stat line read.
        bool none = false;
        const QString exe = programFile(proc, (number + "/exe").constData(), none);
        if (named && !exe.isEmpty() && !named(exe)) continue;
        // Neither runs a program asked for; a machine has hundreds of kernel threads, and
        // only their stat lines would name them.
        if (named && none) continue;
        if (!ownedByTheUser(number)) continue;
        const QByteArray line = procFile(proc, (number + "/stat").constData());
        const qsizetype open = line.indexOf('('), close = line.lastIndexOf(')');
        if (open < 0 || close < 0) continue;
        // The state and the parent, the two fields after the name, read alone: splitting the
        // whole line took four tenths of a walk of the process table.
        const QByteArrayView state = fieldAt(line, close + 2);
        // One that has ended and only waits for its parent to collect it runs no more.
        if (state == "Z" || state == "X") continue;
        entry.parentProcessId = fieldAt(line, close + 3 + state.size()).toUInt();
        entry.exeFile = exe.isEmpty() ? QString::fromLocal8Bit(line.mid(open + 1, close - open - 1)) : exe;
        if (named && exe.isEmpty() && !named(entry.exeFile)) continue;
        entry.runtimeFolder = runtimeFolderOfProcess(pid, userId);
        entries << entry;
    }
    ::closedir(listing);
    return entries;
}

}  // namespace

QString processIdentity(DWORD pid) {
    const quint64 started = detail::processStartTime(pid);
    if (pid == 0 || !detail::processAlive(pid, started) || detail::processOwner(pid) != qint64(::getuid())) return {};
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    return exe.isEmpty() ? QString() : QString::number(started) + QLatin1Char(' ') + exe;
}

QList<ProcessEntry> enumerateProcesses(const std::function<bool(const QString& exeFile)>& named) {
    const qint64 user = qint64(::getuid());
    if (!processTableOverride()) return systemProcesses(user, named);
    QList<ProcessEntry> entries;
    for (const ProcessTableRow& row : *processTableOverride())
        if (row.userId == user && (!named || named(row.entry.exeFile))) entries << row.entry;
    std::sort(entries.begin(), entries.end(),
              [](const ProcessEntry& a, const ProcessEntry& b) { return a.processId < b.processId; });
    return entries;
}

ProcessTableOverride::ProcessTableOverride(QList<ProcessTableRow> rows) { processTableOverride() = std::move(rows); }
ProcessTableOverride::~ProcessTableOverride() { processTableOverride().reset(); }

}  // namespace win
