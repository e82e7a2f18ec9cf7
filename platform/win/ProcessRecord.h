#pragma once
// Facts about processes read from /proc, and the record of processes started here
// (internal).
#include "platform/win/Types.h"

#include <QString>

namespace win::detail {

// The process's start time in clock ticks since boot (0 when it does not exist); with
// the id it names one process even after its id is reused.
quint64 processStartTime(DWORD pid);
// Running and not a zombie.
bool processAlive(DWORD pid, quint64 startTime);
// One process, watched through a descriptor of its own (a pidfd, else its /proc entry kept
// open): it stays bound to that process, so one that comes later with the same id is not
// taken for it, and asking costs one system call.
class ProcessWatch {
public:
    explicit ProcessWatch(DWORD pid);
    ~ProcessWatch();
    ProcessWatch(ProcessWatch&& other) noexcept;
    ProcessWatch& operator=(ProcessWatch&& other) noexcept;
    ProcessWatch(const ProcessWatch&) = delete;
    ProcessWatch& operator=(const ProcessWatch&) = delete;
    // Running and not a zombie.
    bool alive() const;

private:
    int m_fd = -1;
    bool m_isStat = false;  // the /proc stat entry, where no pidfd is offered
};
// The owner's user id, or -1 when the process does not exist.
qint64 processOwner(DWORD pid);

// The record of a process started by a process of the user.
void recordStartedProcess(DWORD pid);
bool wasStartedHere(DWORD pid);

}  // namespace win::detail
