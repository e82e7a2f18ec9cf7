#pragma once
// The main window's keys while a dictation is being replaced (the owner says busy until the
// next one is wholly in): a command key (play, a function key, a Ctrl or Alt chord) is kept
// and, once the next dictation is in, given in its order to the widget that has the focus
// then; a key that would type or edit text is not taken, and told (forms::KeysNotTaken). Typed while one patient's
// report was closing or none showed, it was never aimed at the report that opens next. The
// window system hands on keys late while the program is at work, so a text key handed on
// after the next dictation is in is dropped too when it was typed before (`dictationIn`
// marks the moment), and so is one typed on after it with no pause since: the burst began
// before the next patient's report showed. Menu shortcuts are not held.
#include "platform/forms/TypedSince.h"

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QWidget;

namespace editor {

class KeysHeldWhileBusy : public QObject {
public:
    KeysHeldWhileBusy(QWidget& window, std::function<bool()> busy);
    ~KeysHeldWhileBusy() override;

    // A dictation's load has ended: it shows and takes keys typed from now on.
    void dictationIn() { m_typed.markNow(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void deliver();

    QWidget& m_window;
    std::function<bool()> m_busy;
    forms::TypedSince m_typed;
    std::vector<std::unique_ptr<QKeyEvent>> m_held;
    bool m_delivering = false;
    bool m_scheduled = false;
};

}  // namespace editor
