#pragma once
// The process's handle table, shared by every kind of kernel object (internal).
#include "platform/win/Types.h"

#include <memory>

namespace win::detail {

class KernelObject {
public:
    virtual ~KernelObject() = default;
    // Waitable objects answer a wait step: WAIT_OBJECT_0 or WAIT_ABANDONED when the
    // wait is satisfied (and its effect taken), WAIT_TIMEOUT when not yet.
    virtual bool waitable() const { return false; }
    virtual DWORD tryAcquire() { return 0xFFFFFFFF; }
};

HANDLE addHandle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> findHandle(HANDLE handle);
bool removeHandle(HANDLE handle);

template <class T>
std::shared_ptr<T> handleAs(HANDLE handle) {
    return std::dynamic_pointer_cast<T>(findHandle(handle));
}

// Polls tryAcquire until satisfied or the time is up. Asked to run the event loop, it
// waits in a nested loop on the timer clock instead, woken by wakeWaiters().
DWORD waitFor(KernelObject& object, DWORD timeoutMs, bool processEvents = false);
// Tells the waits that run the event loop to look again (a signal, a release, time moved).
void wakeWaiters();

}  // namespace win::detail
