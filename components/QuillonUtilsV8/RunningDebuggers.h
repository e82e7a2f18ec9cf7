#pragma once
// Counting the debuggers a hang-dump batch starts, so its caller can wait for them to finish.
#include <QtGlobal>

namespace QuillonUtils {

// Records how many debuggers run before the batch; 0 (run no batch) for a negative count of
// those already attached.
qint32 RecordRunningDebuggers(qint32 attachedDebuggers);
// Waits, bounded, until no more debuggers run than were recorded; 0 when the bound passed.
qint32 WaitForDebuggers(qint32 processCount, qint32 value);

}  // namespace QuillonUtils
