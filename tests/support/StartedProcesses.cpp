/*
 * Reads the process table in /proc to find what runs below this process, and ends it. The guard
 * object records the descendants present when it is made; on destruction it lists them again and
 * kills those not in the record. Since the search follows parent links down from this process, an
 * orphan is found only while its new parent is in that tree, which the subreaper setting provides
 * for.
 */
#include "StartedProcesses.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <map>
#include <vector>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace testsupport {
namespace {

// Parent and state of a process from its stat line; false when it is gone.
bool readStat(pid_t pid, pid_t& parent, char& state) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = file.readAll();
    // The command name stands in parentheses and may hold spaces or a ')' itself, so fields are
    // split after the last one: "7 (a b) S 1" gives "S" and "1".
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 2 || fields[0].isEmpty()) return false;
    state = fields[0][0];
    parent = pid_t(fields[1].toInt());
    return true;
}

bool running(pid_t pid) {
    pid_t parent = 0;
    char state = 0;
    return readStat(pid, parent, state) && state != 'Z' && state != 'X';
}

}  // namespace

std::set<pid_t> descendantProcesses() {
    std::multimap<pid_t, pid_t> children;  // parent: child
    for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const pid_t pid = pid_t(name.toInt(&numeric));
        pid_t parent = 0;
        char state = 0;
        if (numeric && readStat(pid, parent, state) && state != 'Z' && state != 'X') children.emplace(parent, pid);
    }
    std::set<pid_t> found;
    // This process starts the walk but is not put in the result; the insert check queues each pid
    // once.
    std::vector<pid_t> open{::getpid()};
    while (!open.empty()) {
        const pid_t parent = open.back();
        open.pop_back();
        const auto range = children.equal_range(parent);
        for (auto it = range.first; it != range.second; ++it)
            if (found.insert(it->second).second) open.push_back(it->second);
    }
    return found;
}

void endProcesses(const std::set<pid_t>& processes) {
    for (const pid_t pid : processes) ::kill(pid, SIGKILL);
    QElapsedTimer waited;
    waited.start();
    // A killed child stays a zombie until it is waited for, and running() counts that as gone.
    const auto anyRunning = [&] { return std::any_of(processes.begin(), processes.end(), running); };
    while (anyRunning() && waited.elapsed() < 2000) QThread::msleep(10);
}

EndsWhatItStarted::EndsWhatItStarted() : m_before(descendantProcesses()) {}

EndsWhatItStarted::~EndsWhatItStarted() {
    std::set<pid_t> started;
    for (const pid_t pid : descendantProcesses())
        if (!m_before.count(pid)) started.insert(pid);
    endProcesses(started);
}

void adoptOrphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }

}  // namespace testsupport
