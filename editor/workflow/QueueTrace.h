#pragma once
// The work flow's trace lines: level 2, the procedure's own name as their source.
#include "editor/session/EditorContext.h"
#include "platform/runtime/Convert.h"
#include "shared/enums/RecordEnums.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace editor {

using trace::Procedure;

inline void queueTrace(const Procedure& proc, const QString& message) {
    modAppTrace::GlobalTrace(proc.source(), message, TRACE_LEVEL::tlNORMALLOG);
}

// The title of the work flow's boxes.
// The review modes, where the reviewer always confirms and no header warning is shown.
inline bool reviewMode(WorkQueueModeType mode) {
    return mode == WorkQueueModeType::MTReviewOriginal || mode == WorkQueueModeType::MTReviewCurrent;
}

// A work-flow command's top level: on a failure the busy flag goes first, then the error box.
template <class Queue, class F>
void topLevelFlow(Queue& queue, const QString& name, F&& body) {
    Procedure proc(editorContext(), name);
    try {
        body(proc);
    } catch (...) {
        queue.SetBusy(false);
        QString text = proc.topLevelText();
        modAppTrace::ErrMsgBox(text, 4096, QStringLiteral("Error"));
    }
}

inline const QString kQueueTitle = QStringLiteral("Quillon MT");
inline constexpr qint32 kSystemModal = 4096, kYesNo = 4, kOkCancel = 1, kYesNoStop = 20, kYes = 6, kOk = 1;

}  // namespace editor
