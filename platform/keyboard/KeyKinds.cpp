#include "KeyKinds.h"
#include "KeysWhereAimed.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QWidget>

namespace forms {
namespace {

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

bool takesWords(const QWidget& receiver) {
    if (!receiver.testAttribute(Qt::WA_InputMethodEnabled)) return false;
    for (const QWidget* part = &receiver; part && !part->isWindow(); part = part->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(part)) return false;
    return true;
}

}  // namespace forms
