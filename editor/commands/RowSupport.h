#pragma once
// What the command rows share: their trace and summary lines (source the window
// procedure) and the system-modal boxes of a refusal or a question.
#include "shared/trace/modAppTrace.h"

#include <QString>

namespace editor::rows {

inline const QString& windowProcSource() {
    static const QString source = QStringLiteral("modContainerWndProc.NewWindowProc");
    return source;
}
inline void trace2(const QString& message) {
    modAppTrace::GlobalTrace(windowProcSource(), message, TRACE_LEVEL::tlNORMALLOG);
}
inline void summary(const QString& message, const QString& source = windowProcSource()) {
    modAppTrace::GlobalSummaryLog(source, message);
}
// "INITIAL ACTION: " and the action's name.
inline void action(const QString& name, const QString& source = windowProcSource()) {
    summary(QStringLiteral("INITIAL ACTION: ") + name, source);
}
inline void refuse(const QString& text) { modAppTrace::MsgBox(text, 0x1000, QStringLiteral("Quillon MT"), 3); }
inline bool confirm(const QString& text) {
    constexpr qint32 vbYesNo = 4, vbYes = 6;
    return modAppTrace::MsgBox(text, vbYesNo | 0x1000, QStringLiteral("Quillon MT"), 3) == vbYes;
}

}  // namespace editor::rows
