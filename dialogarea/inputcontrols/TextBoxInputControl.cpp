/*
 * Ties one line edit to its hub: bindTextBox routes the box's events to the virtual handlers,
 * createHub makes the hub and subscribes the shared text-box answers, and TearDown undoes both. A
 * box event can arrive while there is no hub, so handlers have to test for it; Implementation
 * raises error 91 in that state.
 */
#include "TextBoxInputControl.h"

#include "TextBoxHub.h"
#include "platform/forms/Control.h"
#include "platform/runtime/Error.h"
#include "shared/trace/Procedure.h"

#include <QLineEdit>

namespace inputcontrols {

using trace::Procedure;

std::shared_ptr<IInputControlImpl> TextBoxInputControl::Implementation() {
    Procedure proc(at(QStringLiteral("IInputControl_Implementation")));
    return proc.topLevel([&] {
        if (!m_objInputControlImpl) rt::raise(91);
        return m_objInputControlImpl;
    });
}

void TextBoxInputControl::TearDown() {
    Procedure proc(at(QStringLiteral("IInputControl_TearDown")));
    proc.topLevel([&] {
        // The subscriptions go before the hub they listen to. Deleting the event object then stops
        // the box, which is not itself deleted here, from calling this control's handlers.
        m_hubSubscriptions.clear();
        m_objInputControlImpl.reset();
        delete m_events.data();
        m_edit.clear();
        m_InputTextBox = nullptr;
        m_lblLabel = nullptr;
        m_objHeader = nullptr;
    });
}

void TextBoxInputControl::m_InputTextBox_Click() {
    Procedure proc(at(QStringLiteral("m_InputTextBox_Click")));
    proc.logged([&] {
        if (m_objInputControlImpl) m_objInputControlImpl->Fire_MouseClick();
    });
}

void TextBoxInputControl::bindTextBox(forms::Control& objBox) {
    m_InputTextBox = &objBox;
    m_edit = objBox.as<QLineEdit>();
    auto* events = new ControlEvents(*m_edit);
    m_events = events;
    events->GotFocus = [this] { m_InputTextBox_GotFocus(); };
    events->LostFocus = [this] { m_InputTextBox_LostFocus(); };
    events->Click = [this] { m_InputTextBox_Click(); };
    events->KeyDown = [this](qint16 k, qint16 s) { m_InputTextBox_KeyDown(k, s); };
    events->KeyUp = [this](qint16 k, qint16 s) { m_InputTextBox_KeyUp(k, s); };
}

IInputControlImpl& TextBoxInputControl::createHub() {
    m_objInputControlImpl = std::make_shared<IInputControlImpl>();
    // The lambda calls edit() at each event, so a box released in the meantime raises error 91
    // instead of being used.
    ListenAsTextBox(*m_objInputControlImpl, m_sClassName, [this]() -> QLineEdit& { return edit(); }, m_hubSubscriptions);
    return *m_objInputControlImpl;
}

QLineEdit& TextBoxInputControl::edit() const {
    if (!m_edit) rt::raise(91);
    return *m_edit;
}

QString TextBoxInputControl::labelCaption() const { return m_lblLabel ? m_lblLabel->Text() : QString(); }

}  // namespace inputcontrols
