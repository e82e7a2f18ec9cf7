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
// One process, watched through its /proc entry kept open: the entry stays bound to that
// process, so one that comes later with the same id is not taken for it, and asking costs
// one read.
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
};
// The owner's user id, or -1 when the process does not exist.
qint64 processOwner(DWORD pid);

// The record of a process started by a process of the user.
void recordStartedProcess(DWORD pid);
bool wasStartedHere(DWORD pid);

}  // namespace win::detail
