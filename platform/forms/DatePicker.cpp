#include "DatePicker.h"

#include "WindowsDatePattern.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QSignalBlocker>

namespace forms {
namespace {

// The Windows formats of the en_US desktop.
const QString longDate = QStringLiteral("dddd, MMMM dd, yyyy");
const QString shortDate = QStringLiteral("M/d/yyyy");
const QString timeOfDay = QStringLiteral("h:mm:ss tt");

}  // namespace

DatePicker::DatePicker(QWidget* parent) : QWidget(parent), m_check(new QCheckBox(this)), m_edit(new QDateTimeEdit(this)) {
    m_check->hide();
    m_check->setChecked(true);
    m_value = QDateTime::currentDateTime();
    m_edit->setDateTimeRange(QDateTime(QDate(1601, 1, 1), QTime(0, 0)), QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
    setFocusProxy(m_edit);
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
    m_edit->setEnabled(value.has_value());
    if (value) {
        m_value = *value;
        m_edit->setDateTime(m_value);
    }
}

void DatePicker::setCheckBox(bool on) {
    m_checkBoxShown = on;
    m_check->setVisible(on);
    if (!on) {
        m_check->setChecked(true);  // without the box the picker always holds a date
        m_edit->setEnabled(true);
    }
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
