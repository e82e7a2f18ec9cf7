#pragma once
// Waiting on several objects at once and on the calling thread's messages, without polling.
//
// The wait sleeps in the thread's event loop (or, without one, in one poll) on what can
// signal its objects: a pidfd per process, an inotify watch of the named objects' states in
// the runtime folder (any process's SetEvent writes there) and each change notification's
// own inotify watch; the window socket already lives in the event loop. Whatever wakes it,
// it looks at the objects again, in order, before it sleeps once more.
#include "platform/win/Types.h"

#include <QString>

namespace win {

// Wake masks: any input at all (keys, mouse, posted, sent and timer messages, paint, hot keys).
constexpr DWORD QS_ALLINPUT = 0x00FF;

constexpr DWORD FILE_NOTIFY_CHANGE_FILE_NAME = 0x00000001;

// A change notification on a folder and, with watchSubtree, the folders below it (also
// those made later): signalled when a file name there changes (made, deleted, renamed).
// A wait that sees the change takes it, so the next wait sleeps until the next change.
// INVALID_HANDLE_VALUE (-1) with FILE_NOT_FOUND for a folder that cannot be watched.
// Closed with CloseHandle.
HANDLE FindFirstChangeNotification(const QString& folder, bool watchSubtree, DWORD filter);

// Waits until one of the handles is signalled (WAIT_OBJECT_0 + its index, the lowest one
// when several are; WAIT_ABANDONED + index for an abandoned mutex) or, with a wake mask,
// until a message or event of the calling thread has been handled (WAIT_OBJECT_0 + count):
// the thread's event loop runs inside the wait, so the caller finds its messages already
// dispatched. WAIT_TIMEOUT after timeoutMs (INFINITE: never); WAIT_FAILED with
// INVALID_HANDLE for a handle that cannot be waited on, INVALID_PARAMETER for waitAll
// (not supported) or no handles.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, bool waitAll, DWORD timeoutMs, DWORD wakeMask);

}  // namespace win
