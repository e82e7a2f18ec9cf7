#pragma once
// frmQNMTRecovery: shown while the editor is ended and started again after a crash. The
// restarted editor finds it by its caption and closes it; when nobody has after two
// minutes, the user is told to restart the system and the window closes itself.
#include "platform/forms/Form.h"
#include "platform/forms/TimerControl.h"
#include "platform/win/Windows.h"

namespace trace {
class Context;
}

class frmQNMTRecovery : public forms::Form {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Quillon MT Crash Recovery";

    explicit frmQNMTRecovery(trace::Context& component);
    ~frmQNMTRecovery() override;

    void Form_Load(const QString& commandLine);
    void Timer1_Timer();

    forms::Control& Label1;
    forms::TimerControl Timer1;
    win::HWND hWnd() const { return m_window; }
    qint32 checkCount() const { return m_checkCount; }
    // The load found an editor it could not end running on the application folder.
    bool refused() const { return m_refused; }

private:
    void report(const QString& text);

    trace::Context& m_component;
    win::HWND m_window = 0;
    qint32 m_checkCount = 0;
    bool m_refused = false;
};
