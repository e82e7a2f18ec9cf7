#pragma once
// Named events and mutexes, in the process and across the user's processes.
//
// A named object exists while some process holds a handle to it and vanishes when the
// last holder closes it, ends or dies: each holder keeps a lock on the object's lock
// file in the runtime folder, and the kernel drops those locks with the process. Its
// state (signalled, owner) lives beside the lock and is read and changed under a
// second lock, so every process sees one object. An unnamed object is private to the
// process.
//
// Waits block the calling thread with a bounded poll and never run the event loop,
// except WaitProcessingEvents. Callers that must stay responsive pass a short
// time-out and come back, or use that.
#include "platform/win/Types.h"

#include <QString>

namespace win {

constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_ABANDONED = 0x80;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// Access rights accepted by the Open calls (all of them grant full use here).
constexpr DWORD SYNCHRONIZE = 0x00100000;
constexpr DWORD EVENT_MODIFY_STATE = 0x0002;
constexpr DWORD EVENT_ALL_ACCESS = 0x1F0003;
constexpr DWORD MUTEX_ALL_ACCESS = 0x1F0001;

// Creates the event or opens the existing one. After success GetLastError() is
// ALREADY_EXISTS (183) when the object existed (its state is then left as it is), else
// 0. A name in use by a mutex fails with INVALID_HANDLE. An empty name makes a private event.
HANDLE CreateEvent(bool manualReset, bool initialState, const QString& name);
// Opens an existing event; 0 with FILE_NOT_FOUND when nobody holds one of that name.
HANDLE OpenEvent(DWORD access, bool inheritHandle, const QString& name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
// Releases one waiter and leaves the event reset (for an auto-reset event the signal
// is taken by the waiter), or, when nobody waits, just leaves it reset.
BOOL PulseEvent(HANDLE event);

// Creates the mutex or opens the existing one (GetLastError() 183 as for events).
// With initialOwner the calling thread owns it unless it already existed.
HANDLE CreateMutex(bool initialOwner, const QString& name);
HANDLE OpenMutex(DWORD access, bool inheritHandle, const QString& name);
// Fails with NOT_OWNER, changing nothing, when the calling component does not own it.
BOOL ReleaseMutex(HANDLE mutex);

// Waits until the object is signalled (an event) or free (a mutex, then owned by the
// calling component of the thread (Components.h); one that owns it already gets it
// again, counted). A mutex held by another component of the calling thread can only be
// released by this thread, so the wait for it runs the event loop (as
// WaitProcessingEvents) until the release or the time-out. WAIT_ABANDONED
// when the owner ended without releasing it; WAIT_TIMEOUT after timeoutMs (INFINITE
// waits without limit); WAIT_FAILED for a handle that is not an event or mutex.
DWORD WaitForSingleObject(HANDLE object, DWORD timeoutMs);

// The same wait with the calling thread's event loop running meanwhile, for a thread
// whose own timers, posted messages or forms may be what signals the object. A nested
// loop (callers expect re-entry) that sleeps until a signal or release wakes it, so it
// never spins; timeoutMs runs on the timer clock (GetTickCount, TimerOverride in tests).
DWORD WaitProcessingEvents(HANDLE object, DWORD timeoutMs);

// Closes a handle of any kind (event, mutex, process, thread).
BOOL CloseHandle(HANDLE handle);

// Whether a process of the user holds an object of that name now (no handle is made).
bool namedObjectExists(const QString& name);

}  // namespace win
