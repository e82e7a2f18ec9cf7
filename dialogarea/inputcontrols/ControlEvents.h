#pragma once
// The events of a platform control made at run time, as the input controls take them:
// focus in and out, a click, and keys as virtual-key codes with the Shift 1, Ctrl 2, Alt 4
// set. Handlers left empty are not called.
#include <QObject>
#include <functional>

class QWidget;

namespace inputcontrols {

class ControlEvents : public QObject {
public:
    explicit ControlEvents(QWidget& widget);

    std::function<void()> GotFocus, LostFocus, Click;
    std::function<void(qint16 nKeyCode, qint16 nShift)> KeyDown, KeyUp;
    // The typed character's code.
    std::function<void(qint16 nKeyAscii)> KeyPress;
    // The last focus out went to another window or a panel in a window's place, or on the way
    // to one: a menu she opened over the control had it picked.
    bool lostToAnotherWindow() const { return m_lostToAnotherWindow; }
    // A key went with the Alt or Ctrl pressed last (a command's, whether a shortcut took it or
    // the control).
    bool aKeyWentWithAltOrCtrl() const { return m_keyWentWithAltOrCtrl; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_inItsPopup = false;  // its own menu or list shows: the focus stays its own
    bool m_lostToAnotherWindow = false;
    bool m_keyWentWithAltOrCtrl = false;
};

}  // namespace inputcontrols
