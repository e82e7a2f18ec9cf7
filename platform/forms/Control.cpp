#include "Control.h"

#include "CaptionFit.h"
#include "ComboBox.h"
#include "MenuBar.h"
#include "Twips.h"
#include "platform/runtime/Error.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace forms {

TextArea::TextArea(QWidget* parent) : QPlainTextEdit(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A text box of the Windows rule, of one line or several: Tab moves on to the next
    // control, never typed into the text.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &TextArea::enforceLimit);
}

void TextArea::setMaxLength(int length) {
    m_maxLength = length;
    enforceLimit();
}

void TextArea::enforceLimit() {
    const QString text = toPlainText();
    if (m_maxLength <= 0 || text.size() <= m_maxLength) return;
    const QSignalBlocker blocker(this);
    setPlainText(text.left(m_maxLength));
    moveCursor(QTextCursor::End);
}

Control::Control(QString name, QString typeName, QWidget* widget)
    : m_name(std::move(name)), m_typeName(std::move(typeName)), m_widget(widget) {
    if (!m_widget) return;
    m_widget->setObjectName(m_name);
    // A user control comes at the size it was designed at; a built-in one has none yet.
    if (m_widget->testAttribute(Qt::WA_Resized)) {
        m_width = toTwips(m_widget->width());
        m_height = toTwips(m_widget->height());
    }
}

double Control::Width() const {
    if (!m_widget) rt::raise(rt::err::NotSupported);
    return m_width;
}

// A combo box is as high as its font makes it until the program sets its height.
double Control::Height() const {
    if (!m_widget) rt::raise(rt::err::NotSupported);
    if (m_height == 0 && as<ComboBox>()) return toTwips(m_widget->sizeHint().height());
    return m_height;
}

void Control::setLeft(double twips) {
    m_left = twips;
    place();
}

void Control::setTop(double twips) {
    m_top = twips;
    place();
}

void Control::setWidth(double twips) {
    if (!m_widget) rt::raise(rt::err::NotSupported);
    m_width = twips;
    place();
}

void Control::setHeight(double twips) {
    if (!m_widget) rt::raise(rt::err::NotSupported);
    m_height = twips;
    place();
}

void Control::setGeometry(double left, double top, double width, double height) {
    m_left = left;
    m_top = top;
    if (m_widget) {
        m_width = width;
        m_height = height;
    }
    place();
}

void Control::place() {
    if (!m_widget) return;
    // A menu bar keeps its height at the top of its form: the client area begins below it.
    const int top = clientTop(m_widget->parentWidget());
    // Edges are rounded, not sizes, so a control that ends where the next begins in twips
    // ends there in pixels too and never covers it.
    const int left = toPixels(m_left), y = toPixels(m_top);
    m_widget->setGeometry(
        fittedToCaption(*m_widget, QRect(left, y + top, toPixels(m_left + m_width) - left, toPixels(m_top + Height()) - y)));
}

bool Control::hasText() const {
    return as<ComboBox>() || as<QLineEdit>() || as<QPlainTextEdit>() || as<QLabel>() || as<QAbstractButton>() || as<QGroupBox>();
}

QString Control::Text() const {
    if (auto* combo = as<ComboBox>()) return combo->Text();
    if (auto* edit = as<QLineEdit>()) return edit->text();
    if (auto* area = as<QPlainTextEdit>()) return area->toPlainText();
    if (auto* label = as<QLabel>()) return label->text();
    if (auto* button = as<QAbstractButton>()) return button->text();
    if (auto* frame = as<QGroupBox>()) return frame->title();
    rt::raise(rt::err::NotSupported);
}

void Control::setText(const QString& text) {
    if (auto* combo = as<ComboBox>()) return combo->setText(text);
    if (auto* edit = as<QLineEdit>()) return edit->setText(text);
    if (auto* area = as<QPlainTextEdit>()) return area->setPlainText(text);
    if (auto* frame = as<QGroupBox>()) return frame->setTitle(text);
    if (auto* label = as<QLabel>())
        label->setText(text);
    else if (auto* button = as<QAbstractButton>())
        button->setText(text);
    else
        rt::raise(rt::err::NotSupported);
    place();  // a longer caption may need a wider box
}

QString Control::PasswordChar() const {
    const auto* edit = as<QLineEdit>();
    if (!edit) rt::raise(rt::err::NotSupported);
    return edit->echoMode() == QLineEdit::Password ? m_passwordChar : QString();
}

void Control::setPasswordChar(const QString& character) {
    auto* edit = as<QLineEdit>();
    if (!edit) rt::raise(rt::err::NotSupported);
    m_passwordChar = character.left(1);
    edit->setEchoMode(m_passwordChar.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
    edit->setStyleSheet(m_passwordChar.isEmpty() ? QString()
                                                 : QStringLiteral("QLineEdit { lineedit-password-character: %1; }").arg(m_passwordChar.at(0).unicode()));
}

void Control::ZOrder(qint32 position) {
    if (!m_widget) rt::raise(rt::err::NotSupported);
    if (position == 0)
        m_widget->raise();
    else
        m_widget->lower();
}

}  // namespace forms
