/*
 * Each tick of a one-second timer moves the bar one step and repaints it with its window; the
 * timer starts switched off, so nothing moves until it is enabled through tmrProgress().
 */
#include "frmProgressTimer.h"

#include "editor/session/EditorContext.h"
#include "platform/forms/ProgressBar.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QWidget>

namespace editor {

frmProgressTimer::frmProgressTimer(forms::ProgressBar& bar, QWidget& window)
    : m_bar(bar), m_window(window), m_tmrProgress([this] { tmrProgress_Timer(); }) {
    m_tmrProgress.SetInterval(1000);
    m_tmrProgress.SetEnabled(false);
}

void frmProgressTimer::tmrProgress_Timer() {
    trace::Procedure proc(editorContext(), QStringLiteral("frmProgressTimer.tmrProgress_Timer"));
    proc.logged([&] {
        modAppTrace::GlobalTrace(QStringLiteral("frmContainer.tmrProgress_Timer"), QStringLiteral("Entering sub"),
                                 TRACE_LEVEL::tlHEAVYDEBUG);
        forms::ProgressBar& bar = m_bar;
        // At the maximum the next tick returns to the minimum: a bar from 0 to 3 reads 0, 1, 2, 3,
        // 0.
        bar.setValue(bar.Value() < bar.Max() ? bar.Value() + 1 : bar.Min());
        bar.repaint();
        m_window.repaint();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Current progressbar value: %1").arg(bar.Value()),
                                 TRACE_LEVEL::tlHEAVYDEBUG);
    });
}

}  // namespace editor
