#pragma once
// A user control around one multi-line text box, which a contact field can show in place
// of its single-line box so that a value runs over several lines. The host places it and
// shows it; the keys typed in it come out as the control's own events. A resize re-fits
// the inner box once, on the timer's next tick.
#include "platform/com/Events.h"
#include "platform/forms/Control.h"
#include "platform/forms/TimerControl.h"

#include <QWidget>

namespace inputcontrols {

class ctlMultiLineTextBox : public QWidget {
public:
    static constexpr const char* kClassName = "QuillonMT.ctlMultiLineTextBox";
    explicit ctlMultiLineTextBox(QWidget* parent = nullptr);

    void Init();
    // Error 91 before Init.
    forms::TextArea& TextBox() const;
    void Display(bool bShow);

    // The inner text box, the key code and the shift state, which a handler may change.
    com::Event<forms::TextArea&, qint16&, qint16&> KeyUp;
    com::Event<forms::TextArea&, qint16&, qint16&> KeyDown;

    void Timer1_Timer();
    forms::TimerControl& Timer1() { return m_timer; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void forwardKey(com::Event<forms::TextArea&, qint16&, qint16&>& event, QEvent* keyEvent, const char* handler);

    forms::TextArea m_txtMultiLine;
    forms::TextArea* m_inner = nullptr;
    forms::TimerControl m_timer;
};

}  // namespace inputcontrols
