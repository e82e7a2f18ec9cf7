#pragma once
// The rule's first stage: what kind of key a key event is, read once as it comes in, so that no
// later stage asks the event again (editsText, the one test of a key that goes into text, is in
// KeysWhereAimed.h).
#include "KeyTime.h"

#include <QEvent>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>

class QKeyEvent;

namespace forms {

// A chord of Ctrl, Alt or the logo key.
bool commandChord(const QKeyEvent& key);
// Shift, Ctrl, Alt, AltGr, the logo key or Caps Lock, pressed alone.
bool modifierAlone(const QKeyEvent& key);
bool escapeKey(const QKeyEvent& key);  // without a chord
bool returnKey(const QKeyEvent& key);
// A key that gives the program a command: a chord of Ctrl, Alt or the logo key, a function key,
// or Return where it asks for what the control does (a search, a pick, a button's), not in a
// text of many lines, where it begins a new one.
bool commandKey(const QWidget& receiver, const QKeyEvent& key);
// A key by the keyboard's code for it, or by its key code where the platform gives none.
quint32 keyOf(const QKeyEvent& key);

struct KindOfKey {
    QEvent::Type type = QEvent::None;  // its shortcut's offer (ShortcutOverride), press or release
    bool offeredAgain = false;  // the toolkit offers it to the parents of the control that left it
    bool programsOwn = false;  // the program sent it (handed on, held, a test's)
    bool text = false;  // editsText
    bool command = false;  // commandKey, at the control the window system sent it to
    bool modifierAlone = false;
    bool escape = false;
    bool ret = false;  // Return or Enter
    bool autoRepeat = false;
    QKeySequence altLetter;  // Alt and a letter or digit; empty for any other key
    bool withAlt = false;  // Alt held with a key that is no modifier
    KeyTime at;
    quint32 code = 0;  // keyOf
    bool press() const { return type == QEvent::KeyPress; }
    bool release() const { return type == QEvent::KeyRelease; }
    bool offer() const { return type == QEvent::ShortcutOverride; }
    bool closesAList() const { return escape || ret; }
};

// The kind of a key she typed, at the control it is judged at.
KindOfKey kindOf(const QWidget& receiver, const QKeyEvent& key);

// Reads each key event as it comes, and knows it again when the toolkit offers it to a parent.
class KeyKinds {
public:
    KindOfKey of(QWidget& receiver, const QKeyEvent& key);

private:
    const QEvent* m_judging = nullptr;
    QEvent::Type m_judgingType = QEvent::None;
    QPointer<QWidget> m_judgedAt;
};

}  // namespace forms
