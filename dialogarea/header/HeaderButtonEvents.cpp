/*
 * Turns Qt events on the confirm, reset, search and help buttons into calls on the header form
 * object. The constructor connects the clicks and installs this object as event filter, so
 * eventFilter sees presses and keys before the button does. It finds out which button is meant,
 * tells the form, and by its result either lets the event go on or ends it there. Keys are passed
 * on as Windows virtual key codes with a shift mask, not as Qt keys.
 */
#include "HeaderButtonEvents.h"

#include "clsHeaderControl.h"
#include "clsHeaderInstance.h"
#include "platform/forms/Control.h"
#include "platform/win/Input.h"
#include "shared/editorutil/HelpWindow.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace header {

namespace {
// The virtual key code of Tab, compared after the conversion from Qt's key value.
constexpr int kTabKey = 9;
}

HeaderButtonEvents::HeaderButtonEvents(clsHeaderControl& objControl, clsHeaderInstance& objForm)
    : m_control(objControl), m_form(objForm) {
    // Passes over a button that the control does not have or whose widget is no QAbstractButton,
    // so a header may lack some of the four.
    auto connectClick = [&](forms::Control* button, void (clsHeaderInstance::*handler)()) {
        auto* widget = button ? qobject_cast<QAbstractButton*>(button->widget()) : nullptr;
        if (!widget) return;
        widget->installEventFilter(this);
        // With this as context the connection ends when this object is destroyed. The handler is
        // captured by value because the lambda outlives the call.
        connect(widget, &QAbstractButton::clicked, this, [this, handler] { (m_form.*handler)(); });
    };
    connectClick(m_control.ConfirmButton(), &clsHeaderInstance::ConfirmClick);
    connectClick(m_control.ResetButton(), &clsHeaderInstance::ResetClick);
    connectClick(m_control.SearchButton(), &clsHeaderInstance::SearchClick);
    connectClick(m_control.HelpButton(), &clsHeaderInstance::HelpClick);
    if (forms::Control* form = m_control.HeaderControl(); form && form->widget()) {
        // The function keeps a plain pointer to the form's widget, so it may be called only while
        // that widget exists.
        m_form.SetHelpContext([widget = form->widget()] { return modHelpFile::HelpContextOf(*widget); });
        m_helpKey = modHelpFile::BindHelpKey(*form->widget(), [this] { m_form.HelpKeyPressed(); });
    }
}

HeaderButtonEvents::~HeaderButtonEvents() {
    // The QPointer turns null if the key object has already gone, and deleting null does nothing.
    delete m_helpKey;
    for (forms::Control* button :
         {m_control.ConfirmButton(), m_control.ResetButton(), m_control.SearchButton(), m_control.HelpButton()})
        if (button && button->widget()) button->widget()->removeEventFilter(this);
}

// Compares the watched object with the control's present button widgets; an empty name means that
// it is none of them.
QString HeaderButtonEvents::buttonName(QObject* watched) const {
    auto is = [&](forms::Control* button) { return button && button->widget() == watched; };
    if (is(m_control.ConfirmButton())) return QStringLiteral("Confirm");
    if (is(m_control.ResetButton())) return QStringLiteral("Reset");
    if (is(m_control.SearchButton())) return QStringLiteral("Search");
    if (is(m_control.HelpButton())) return QStringLiteral("Help");
    return {};
}

bool HeaderButtonEvents::eventFilter(QObject* watched, QEvent* event) {
    const QString name = buttonName(watched);
    if (name.isEmpty()) return QObject::eventFilter(watched, event);
    // The press is reported but not ended here: it goes on to the button, which needs it to
    // produce its click.
    if (event->type() == QEvent::MouseButtonPress) m_form.ButtonMouseDown(name);
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const qint16 code = qint16(win::virtualKeyFromQtKey(key->key(), key->modifiers()));
    const qint16 shift = qint16(win::shiftMaskFromModifiers(key->modifiers()));
    if (name == QLatin1String("Help")) {
        // Help handles its own keys first; true means that the form has used the key and the
        // button must not see it.
        if (m_form.HelpKeyDown(code, shift)) return true;
        // Help is last in tab order: Tab cycles back to the top of the form.
        if (code == kTabKey && shift == 0) {
            if (forms::Control* first = m_control.FirstTab()) first->widget()->setFocus();
            // True even when there is no first field, so Qt does not move the focus by itself.
            return true;
        }
        return false;
    }
    // Other keys go on to the button, so Space still presses it. A shortcut is given to the form
    // and ends here, so the button does not act on it as well.
    if (!m_form.IsShortCut(code, shift)) return false;
    m_form.ButtonKeyDown(code, shift);
    return true;
}

}  // namespace header
