#pragma once
// The small forms of the pause and of an abnormal shutdown: frmPaused counts the pause
// and offers to resume, frmMissedMessages shows the boxes held back meanwhile, and
// frmShutdownWarning asks whether to restart after Windows or another program closed the
// editor.
#include "platform/com/Events.h"
#include "platform/forms/Form.h"

#include <QDateTime>
#include <QDialog>
#include <QStringList>
#include <memory>

class QLabel;
class QTextEdit;
namespace forms {
class TimerControl;
}

namespace editor {

// The counter's text for whole seconds: hours (two digits at least), minutes, seconds.
QString sfnPauseCounterText(qint64 lSeconds);

class frmPaused : public forms::Form {
    Q_OBJECT
public:
    frmPaused();
    ~frmPaused() override;
    void StartWait();
    void cmdResume_Click();
    void Timer1_Timer();
    QLabel* lblCounter() const { return m_lblCounter; }
    com::Event<> StopPause;

protected:
    // The form has no cancel button, so Escape leaves the pause standing (the Windows
    // rule); hidden without its event, it would leave the editor hidden for good.
    void reject() override {}

private:
    void Form_QueryUnload(bool& bCancel, qint32 nUnloadMode);
    QLabel* m_lblCounter;
    std::unique_ptr<forms::TimerControl> m_timer;
    QDateTime m_start;
};

class frmMissedMessages : public QDialog {
    Q_OBJECT
public:
    frmMissedMessages();
    void Initialize(const QStringList& messages, qint32 lCount);
    QTextEdit* rtbMessages() const { return m_rtbMessages; }

private:
    QTextEdit* m_rtbMessages;
};

class frmShutdownWarning : public QDialog {
    Q_OBJECT
public:
    frmShutdownWarning();
    bool Yes() const { return m_bYes; }
    void cmdYes_Click();
    void cmdNo_Click();

private:
    bool m_bYes = false;
};

}  // namespace editor
