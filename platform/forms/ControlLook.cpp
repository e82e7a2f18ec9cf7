// A control's look and manner: colours, border, lock, tab stop and caption side.
#include "Colors.h"
#include "ComboBox.h"
#include "Control.h"

#include "platform/runtime/Error.h"

#include <QCheckBox>
#include <QLineEdit>

namespace forms {
namespace {

// Controls such as a Timer have no widget, so their look can be neither read nor set.
QWidget& windowOf(QWidget* widget) {
    if (!widget) rt::raise(rt::err::NotSupported);
    return *widget;
}

// Limits a property to the kinds that have it: any other control, or one without a widget, raises
// NotSupported.
template <class W>
W& kindOf(const Control& control) {
    W* widget = control.as<W>();
    if (!widget) rt::raise(rt::err::NotSupported);
    return *widget;
}

// Works on a copy of the palette, so roles not listed keep their colours; each listed role changes
// for the active, inactive and disabled states alike.
void setRoles(QWidget& widget, std::initializer_list<QPalette::ColorRole> roles, const QColor& colour) {
    QPalette palette = widget.palette();
    for (QPalette::ColorRole role : roles) palette.setColor(role, colour);
    widget.setPalette(palette);
}

}  // namespace

qint64 Control::ForeColor() const {
    const QWidget& widget = windowOf(m_widget);
    return toOleColor(widget.palette().color(widget.foregroundRole()));
}

void Control::setForeColor(qint64 color) {
    // Plain widgets, entry fields and buttons draw their text from different roles, so all three
    // are set.
    setRoles(windowOf(m_widget), {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, fromOleColor(color));
}

qint64 Control::BackColor() const {
    const QWidget& widget = windowOf(m_widget);
    return toOleColor(widget.palette().color(widget.backgroundRole()));
}

void Control::setBackColor(qint64 color) {
    QWidget& widget = windowOf(m_widget);
    setRoles(widget, {QPalette::Window, QPalette::Base, QPalette::Button}, fromOleColor(color));
    // Without this, a plain widget such as a label would leave its background unpainted and the
    // colour unseen.
    widget.setAutoFillBackground(true);
}

qint32 Control::BorderStyle() const { return kindOf<QLineEdit>(*this).hasFrame() ? 1 : 0; }

void Control::setBorderStyle(qint32 style) {
    auto& edit = kindOf<QLineEdit>(*this);
    // The kind is checked first, so a control without this property raises NotSupported even for a
    // bad style.
    if (style != 0 && style != 1) rt::raise(rt::err::InvalidPropertyValue);
    edit.setFrame(style == 1);
}

bool Control::Locked() const {
    // A combo box is no QLineEdit, so it must be asked before kindOf raises.
    if (const auto* combo = as<ComboBox>()) return combo->Locked();
    return kindOf<QLineEdit>(*this).isReadOnly();
}

void Control::setLocked(bool locked) {
    if (auto* combo = as<ComboBox>()) return combo->setLocked(locked);
    kindOf<QLineEdit>(*this).setReadOnly(locked);
}

bool Control::TabStop() const { return windowOf(m_widget).focusPolicy() & Qt::TabFocus; }

void Control::setTabStop(bool stop) {
    QWidget& widget = windowOf(m_widget);
    if (widget.focusPolicy() == Qt::NoFocus) return;  // a control that never takes the focus
    // StrongFocus holds the Tab bit that TabStop tests and ClickFocus lacks it, so a control taken
    // out of the tab sequence can still be clicked into.
    widget.setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
}

qint32 Control::Alignment() const { return kindOf<QCheckBox>(*this).layoutDirection() == Qt::RightToLeft ? 1 : 0; }

void Control::setAlignment(qint32 alignment) {
    auto& box = kindOf<QCheckBox>(*this);
    if (alignment != 0 && alignment != 1) rt::raise(rt::err::InvalidPropertyValue);
    // Right to left puts the box on the right of its caption, which is alignment 1.
    box.setLayoutDirection(alignment == 1 ? Qt::RightToLeft : Qt::LeftToRight);
}

}  // namespace forms
