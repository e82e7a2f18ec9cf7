/*
 * Turns a control's type name into a Qt widget and copies one widget's settings onto another. A
 * name is looked up first among the factories other code has registered, by its whole identifier,
 * and only then among the built-in kinds, by its last part. Registrations last as long as the
 * program and are shared by all forms, so a type must be registered before a form asks for it.
 * Form::Add names, shows and stores the widget that comes back.
 */
#include "ControlFactory.h"

#include "ComboBox.h"
#include "ControlTypes.h"
#include "Control.h"
#include "DatePicker.h"
#include "Grid.h"
#include "Label.h"
#include "LineShape.h"
#include "ListView.h"
#include "ProgressBar.h"
#include "StatusBar.h"
#include "RichTextBox.h"
#include "TabStrip.h"
#include "platform/runtime/Error.h"

#include <QCheckBox>
#include <QHash>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace forms {
namespace {

constexpr qint32 invalidClass = 711;

// Being local to the function, the table is built on first use, so a registration made during
// static initialization finds it ready.
QHash<QString, ControlWidgetFactory>& registeredTypes() {
    static QHash<QString, ControlWidgetFactory> types;
    return types;
}

}  // namespace

// Lower case is the key on both sides, so "Lib.Gauge" and "LIB.gauge" are one entry and the later
// registration wins.
void registerControlType(const QString& progId, ControlWidgetFactory factory) {
    registeredTypes().insert(progId.toLower(), std::move(factory));
}

// A type name may come as a programmatic identifier ("VB.Label", "MSComCtl2.DTPicker").
QWidget* newControlWidget(const QString& typeName, QWidget* parent, bool multiLine) {
    // Tried first, so a registered "VB.Label" takes the place of the built-in one, while a bare
    // "Label" still gets the built-in.
    if (const auto registered = registeredTypes().constFind(typeName.toLower()); registered != registeredTypes().cend())
        return (*registered)(parent);
    // "MSComCtl2.DTPicker" gives "DTPicker"; a name without a dot stays whole. Unlike the
    // registered names, these compare with regard to case.
    const QString kind = typeName.section(QLatin1Char('.'), -1);
    if (kind == QLatin1String("CommandButton")) return new QPushButton(parent);
    // The cast gives both arms of the conditional a common type.
    if (kind == QLatin1String("TextBox")) return multiLine ? static_cast<QWidget*>(new TextArea(parent)) : new QLineEdit(parent);
    if (kind == QLatin1String("Label")) return new Label(parent);
    if (kind == QLatin1String("CheckBox")) return new QCheckBox(parent);
    if (kind == QLatin1String("OptionButton")) return new QRadioButton(parent);
    if (kind == QLatin1String("Frame")) return new QGroupBox(parent);
    if (kind == QLatin1String("ComboBox")) return new ComboBox(parent);
    if (kind == QLatin1String("MSFlexGrid")) return new Grid(parent);
    if (kind == QLatin1String("ListView")) return new ListView(parent);
    if (kind == QLatin1String("TabStrip")) return new TabStrip(parent);
    if (kind == QLatin1String("DTPicker")) return new DatePicker(parent);
    if (kind == QLatin1String("RichTextBox")) return new RichTextBox(parent);
    if (kind == QLatin1String("StatusBar")) return new StatusBar(parent);
    if (kind == QLatin1String("ProgressBar")) return new ProgressBar(parent);
    if (kind == QLatin1String("Line")) return new LineShape(parent);
    // A known type without a window: Form::Add still stores the control, but it gets no event
    // filter and no place in the tab order.
    if (kind == QLatin1String("Timer")) return nullptr;
    rt::raise(invalidClass, QStringLiteral("Invalid class string: ") + typeName);
}

// Both widgets must be of the same kind: the type of the source alone picks the branch, and the
// casts of the target are unchecked. Kinds without a branch, such as a push button, get only the
// common settings.
void copyControlSettings(const QWidget& from, QWidget& to) {
    to.setToolTip(from.toolTip());
    to.setPalette(from.palette());
    to.setAutoFillBackground(from.autoFillBackground());
    to.setFont(from.font());
    to.setEnabled(from.isEnabled());
    to.setFocusPolicy(from.focusPolicy());
    to.setLayoutDirection(from.layoutDirection());
    to.setStyleSheet(from.styleSheet());
    if (const auto* edit = qobject_cast<const QLineEdit*>(&from)) {
        auto& copy = static_cast<QLineEdit&>(to);
        copy.setReadOnly(edit->isReadOnly());
        copy.setFrame(edit->hasFrame());
        copy.setAlignment(edit->alignment());
        copy.setMaxLength(edit->maxLength());
        copy.setEchoMode(edit->echoMode());
    } else if (const auto* area = qobject_cast<const TextArea*>(&from)) {
        auto& copy = static_cast<TextArea&>(to);
        copy.setReadOnly(area->isReadOnly());
        copy.setMaxLength(area->maxLength());
    } else if (const auto* label = qobject_cast<const QLabel*>(&from)) {
        static_cast<QLabel&>(to).setAlignment(label->alignment());
        // A plain QLabel also comes this way, so the mnemonic settings are copied only when both
        // sides are the forms' own Label.
        if (const auto* own = dynamic_cast<const Label*>(label); own && dynamic_cast<Label*>(&to)) {
            static_cast<Label&>(to).setUseMnemonic(own->UseMnemonic());
            static_cast<Label&>(to).setAccessKeyShownOnly(own->AccessKeyShownOnly());
        }
    } else if (const auto* combo = qobject_cast<const ComboBox*>(&from)) {
        auto& copy = static_cast<ComboBox&>(to);
        copy.setStyle(combo->Style());
        copy.setLocked(combo->Locked());
        copy.setMaxLength(combo->MaxLength());
    }
}

}  // namespace forms
