#include "DatePicker.h"

#include "WindowsDatePattern.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include "platform/prompt/Prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <utility>

namespace forms {
namespace {

// The Windows formats of the en_US desktop.
const QString longDate = QStringLiteral("dddd, MMMM dd, yyyy");
const QString shortDate = QStringLiteral("M/d/yyyy");
const QString timeOfDay = QStringLiteral("h:mm:ss tt");

// The text typed as a date and time of the pattern, with or without the leading zeros it
// shows; none when it is no such date.
std::optional<QDateTime> readTyped(const QString& typed, const QString& qtPattern) {
    QString lenient = qtPattern;
    for (const char part : {'M', 'd', 'H', 'h', 'm', 's'}) {
        const QString one = QString(QLatin1Char(part));
        lenient.replace(QRegularExpression(QStringLiteral("(?<!%1)%1%1(?!%1)").arg(one)), one);
    }
    for (const QString& pattern : {qtPattern, lenient})
        if (const QDateTime read = QDateTime::fromString(typed.trimmed(), pattern); read.isValid()) return read;
    return std::nullopt;
}

bool printable(const QString& text) { return text.size() == 1 && text.at(0).isPrint(); }

}  // namespace

DatePicker::DatePicker(QWidget* parent) : QWidget(parent), m_check(new QCheckBox(this)), m_edit(new QDateTimeEdit(this)) {
    m_check->hide();
    m_check->setChecked(true);
    m_value = QDateTime::currentDateTime();
    m_edit->setDateTimeRange(QDateTime(QDate(1601, 1, 1), QTime(0, 0)), QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
    setFocusProxy(m_edit);
    m_edit->installEventFilter(this);
    m_check->installEventFilter(this);
    // Code sets the date with the signals blocked, so what arrives here is the user's edit.
    connect(m_edit, &QDateTimeEdit::dateTimeChanged, this, &DatePicker::takeUsersEdit);
    connect(m_check, &QCheckBox::clicked, this, [this](bool checked) {
        m_edit->setEnabled(checked);
        emit Change();
    });
    applyPattern();
}

std::optional<QDateTime> DatePicker::Value() const {
    if (m_checkBoxShown && !m_check->isChecked()) return std::nullopt;
    return m_value;
}

void DatePicker::takeUsersEdit() {
    const QDateTime edited = m_edit->dateTime();
    const auto shown = m_edit->displayedSections();
    m_value = QDateTime(shown & QDateTimeEdit::DateSections_Mask ? edited.date() : m_value.date(),
                        shown & QDateTimeEdit::TimeSections_Mask ? edited.time() : m_value.time());
    emit Change();
}

void DatePicker::setValue(const std::optional<QDateTime>& value) {
    if (!value && !m_checkBoxShown) rt::raise(rt::err::InvalidPropertyValue);
    const QSignalBlocker blockEdit(m_edit), blockCheck(m_check);
    m_check->setChecked(value.has_value());
    // Emptied, the picker keeps the keyboard in its box, where the next key gives a date again.
    if (!value && m_edit->hasFocus()) m_check->setFocus();
    m_edit->setEnabled(value.has_value());
    if (value) {
        m_value = *value;
        m_edit->setDateTime(m_value);
        // The date takes the keyboard from the box, so typing goes on in the date.
        if (m_check->hasFocus()) m_edit->setFocus();
    }
}

void DatePicker::setCheckBox(bool on) {
    m_checkBoxShown = on;
    if (!on) {
        m_check->setChecked(true);  // without the box the picker always holds a date
        m_edit->setEnabled(true);
        if (m_check->hasFocus()) m_edit->setFocus();
    }
    m_check->setVisible(on);
    layOut();
}

void DatePicker::setFormat(qint32 format) {
    if (format < 0 || format > 3) rt::raise(rt::err::InvalidPropertyValue);
    m_format = format;
    applyPattern();
}

void DatePicker::setCustomFormat(const QString& windowsPattern) {
    m_customFormat = windowsPattern;
    applyPattern();
}

QString DatePicker::windowsPattern() const {
    switch (m_format) {
    case 0: return longDate;
    case 2: return timeOfDay;
    case 3: return m_customFormat.isEmpty() ? shortDate : m_customFormat;
    default: return shortDate;
    }
}

void DatePicker::applyPattern() {
    const QSignalBlocker blocker(m_edit);
    m_edit->setDisplayFormat(qtDatePattern(windowsPattern()));
    m_edit->setDateTime(m_value);
}

QString DatePicker::Text() const {
    const auto value = Value();
    return value ? rt::Format(*value, runtimeDatePattern(windowsPattern())) : QString();
}

void DatePicker::layOut() {
    const int box = m_checkBoxShown ? m_check->sizeHint().width() : 0;
    m_check->setGeometry(0, 0, box, height());
    m_edit->setGeometry(box, 0, std::max(0, width() - box), height());
}

void DatePicker::resizeEvent(QResizeEvent*) { layOut(); }

// A click on the greyed date of a picker without one reaches the picker: it takes the
// keyboard in its box, as a click anywhere on the Windows picker does.
void DatePicker::mousePressEvent(QMouseEvent* event) {
    if (m_checkBoxShown && !m_edit->isEnabled()) m_check->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

// The edit's own typing works a part at a time and keeps the others, so a month typed over
// another kept the old one; here the whole text typed is the date.
bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
    // The owner answers a key before the picker sees it, so the answer holds for that key alone.
    const bool answered = event->type() == QEvent::KeyPress && std::exchange(m_keyAnswered, false);
    if (watched == m_check && event->type() == QEvent::KeyPress && !answered && m_edit->hasFocus()) {
        // The key that gave the emptied picker its date (the owner answered it first) is the
        // first of the date she types, as the Windows picker takes it.
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (plain && printable(key->text()) && typeKey(key->text(), key->key())) return true;
    }
    if (watched != m_edit || m_replaying) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        endTyping();
    } else if (answered) {
        m_typed.reset();
        return true;
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // The Windows rule: Tab leaves the picker (the arrows step its parts), so a typist
        // typing on through the boxes is not kept in the date.
        if (plain && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            leave(key->key() == Qt::Key_Tab);
            return true;
        }
        if (plain && typeKey(key->text(), key->key())) return true;
        // Any other key (an arrow, Tab, Ctrl+A) ends the typing first.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const bool typing = m_typed.has_value();
            endTyping();
            if (typing) return true;
        } else if (m_typed && key->key() != Qt::Key_Shift) {
            endTyping();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DatePicker::leave(bool forward) {
    endTyping();
    focusNextPrevChild(forward);
    // Its check box is a part of the picker too.
    if (isAncestorOf(QApplication::focusWidget())) focusNextPrevChild(forward);
}

bool DatePicker::typeKey(const QString& text, int key) {
    QLineEdit* field = m_edit->findChild<QLineEdit*>();
    if (!field) return false;
    if (key == Qt::Key_Backspace && m_typed) {
        m_typed->chop(1);
    } else if (key == Qt::Key_Escape && m_typed) {
        m_typed.reset();
        const QSignalBlocker quiet(m_edit);
        m_edit->setDateTime(m_value);
        return true;
    } else if (printable(text)) {
        if (!m_typed) m_typingFrom = {field->selectionStart() >= 0 ? field->selectionStart() : field->cursorPosition(),
                                      int(field->selectedText().size())};
        m_typed = m_typed.value_or(QString()) + text;
    } else {
        return false;
    }
    const QSignalBlocker quiet(field);
    field->setText(*m_typed);
    field->setCursorPosition(int(m_typed->size()));
    return true;
}

void DatePicker::typeIntoThePart(const QString& typed) {
    QLineEdit* field = m_edit->findChild<QLineEdit*>();
    {
        const QSignalBlocker quiet(m_edit);
        m_edit->setDateTime(m_value);
    }
    if (!field) return;
    field->setSelection(m_typingFrom.first, m_typingFrom.second);
    if (m_typingFrom.second == 0) field->setCursorPosition(m_typingFrom.first);
    m_replaying = true;
    for (const QChar c : typed) {
        // The key of a Latin letter or digit is its capital's code; the edit reads the text.
        QKeyEvent press(QEvent::KeyPress, c.unicode() < 0x80 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown), Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(m_edit, &press);
    }
    m_replaying = false;
}

void DatePicker::endTyping() {
    if (!m_typed) return;
    const QString typed = *m_typed;
    m_typed.reset();
    const std::optional<QDateTime> read = readTyped(typed, m_edit->displayFormat());
    // One part alone (digits, or a month's or day's name), no separator: a part of the shown
    // date typed over, as the edit takes it.
    static const QRegularExpression onePart(QStringLiteral("^[\\d\\p{L}]+$"));
    if (!read && onePart.match(typed).hasMatch()) return typeIntoThePart(typed);
    if (!read) {
        {
            const QSignalBlocker quiet(m_edit);
            m_edit->setDateTime(m_value);
        }
        if (!typed.trimmed().isEmpty())
            prompt::service().messageBox(QStringLiteral("\"") + typed + QStringLiteral("\" is not a date.  Type it as ") + windowsPattern() +
                                             QStringLiteral(", for example ") + Text() + QStringLiteral("."),
                                         prompt::style::Exclamation, QStringLiteral("Date"));
        return;
    }
    m_edit->setDateTime(*read);   // the user's edit: taken and announced as one
}

QSize DatePicker::sizeHint() const {
    const QSize edit = m_edit->sizeHint();
    return {edit.width() + (m_checkBoxShown ? m_check->sizeHint().width() : 0), edit.height()};
}

// A format given to the editor after the picker was placed may need a wider box than its
// design gave it: shown, the picker widens to show its date whole, as a caption does.
void DatePicker::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (width() < sizeHint().width()) resize(sizeHint().width(), height());
}

}  // namespace forms
