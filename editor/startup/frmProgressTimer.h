#pragma once
// frmProgressTimer: the hidden form whose one-second timer moves the main window's
// progress bar while a long operation runs; the bar cycles from its minimum to its
// maximum and starts again.
#include "platform/forms/TimerControl.h"

#include <memory>

class QWidget;
namespace forms {
class ProgressBar;
}
namespace editor {

class frmProgressTimer {
public:
    // The bar and the window it lies in (repainted with it).
    frmProgressTimer(forms::ProgressBar& bar, QWidget& window);
    forms::TimerControl& tmrProgress() { return m_tmrProgress; }
    void tmrProgress_Timer();

private:
    forms::ProgressBar& m_bar;
    QWidget& m_window;
    forms::TimerControl m_tmrProgress;
};

}  // namespace editor
