/*
 * Sorts a key event into the flags of a KindOfKey, so that later decisions can work from that
 * value. Small predicates test one trait each, kindOf gathers them for one receiver, and
 * KeyKinds::of adds whether the same event was just judged at a child of this receiver. That last
 * answer depends on state kept from the call before, so of has to see the events in the order they
 * arrive.
 */
#include "KeyKinds.h"
#include "KeysWhereAimed.h"

#include <QKeyEvent>
#include <QWidget>

namespace forms {
namespace {

// Only the first character counts; control characters such as Escape's 0x1b and Delete's 0x7f are
// not text.
bool printable(const QString& text) { return !text.isEmpty() && text.at(0) >= QLatin1Char(' ') && text.at(0) != QChar(0x7f); }

}  // namespace

bool commandChord(const QKeyEvent& key) {
    return key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

bool editsText(const QKeyEvent& key) {
    if (commandChord(key)) return false;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Backspace:
    case Qt::Key_Delete: return true;
    default: return printable(key.text());
    }
}

bool modifierAlone(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock: return true;
    default: return false;
    }
}

bool escapeKey(const QKeyEvent& key) { return key.key() == Qt::Key_Escape && !commandChord(key); }

bool returnKey(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

bool commandKey(const QWidget& receiver, const QKeyEvent& key) {
    return commandChord(key) || (key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F35) ||
           (returnKey(key) && !(receiver.inputMethodHints() & Qt::ImhMultiLine));
}

// The top bit keeps key codes apart from scan codes: A without a scan code gives 0x80000041.
quint32 keyOf(const QKeyEvent& key) { return key.nativeScanCode() ? key.nativeScanCode() : 0x80000000u | quint32(key.key()); }

KindOfKey kindOf(const QWidget& receiver, const QKeyEvent& key) {
    KindOfKey kind;
    kind.type = key.type();
    kind.programsOwn = key.type() != QEvent::ShortcutOverride && !key.spontaneous();
    kind.text = editsText(key);
    kind.command = commandKey(receiver, key);
    kind.modifierAlone = modifierAlone(key);
    kind.escape = escapeKey(key);
    kind.ret = returnKey(key);
    kind.autoRepeat = key.isAutoRepeat();
    kind.withAlt = (key.modifiers() & Qt::AltModifier) && !kind.modifierAlone;
    // The modifiers must be Alt exactly: Alt+Shift+U sets withAlt but leaves altLetter empty.
    if (key.modifiers() == Qt::AltModifier && key.key() >= Qt::Key_0 && key.key() <= Qt::Key_Z)
        kind.altLetter = QKeySequence(Qt::ALT | Qt::Key(key.key()));
    kind.at = timeOf(key);
    kind.code = keyOf(key);
    return kind;
}

KindOfKey KeyKinds::of(QWidget& receiver, const QKeyEvent& key) {
    // Once for each key: the toolkit offers a key the focus widget left to its parents.
    const bool propagated = m_judging == &key && m_judgingType == key.type() && m_judgedAt && m_judgedAt != &receiver &&
                            receiver.isAncestorOf(m_judgedAt);
    // Stored only after the comparison above, which needs the previous receiver. The event's
    // address is compared and never dereferenced, so it may outlive the event.
    m_judging = &key;
    m_judgingType = key.type();
    m_judgedAt = &receiver;
    KindOfKey kind = kindOf(receiver, key);
    kind.offeredAgain = propagated;
    return kind;
}

}  // namespace forms
