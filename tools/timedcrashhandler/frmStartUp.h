#pragma once
// frmStartUp: the timed crash handler's unseen start-up form and its two timers. Given the
// word processor's id it waits for that process to end, then ends and restarts the editor;
// given none it waits the set seconds and reports the crash the crash-report file
// describes through the error box, which restarts the editor.
#include "platform/forms/TimerControl.h"

#include <QString>
#include <functional>

namespace trace {
class Context;
}

class frmStartUp {
public:
    // endProgram ends the program with an exit code.
    frmStartUp(trace::Context& component, std::function<void(int)> endProgram);
    ~frmStartUp();

    void Form_Load(const QString& commandLine);
    void tmrWaitForWord_Timer();
    void tmrHandleCrash_Timer();

    forms::TimerControl tmrWaitForWord;
    forms::TimerControl tmrHandleCrash;

private:
    trace::Context& m_component;
    std::function<void(int)> m_endProgram;
};
