/*
 * Wraps a list box created on the host form and serves two interfaces with it, one for filling the
 * list and one for driving it. Calls go straight through to the box or to the form control that
 * holds it. In the other direction, mouse and key events are passed on by subscriptions, while
 * focus changes are picked up by an event filter on the inner list widget.
 */
#include "PickListControls.h"

#include "listbox/SuperListBox.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Error.h"

#include <QEvent>
#include <QListWidget>

namespace header {

// The references depend on each other: the host creates the control, and the box is taken from
// that control. They are initialised in the order the class declares them, so that order must
// stay.
PickListBoxControl::PickListBoxControl(forms::Form& objHost, const QString& sControlName)
    : m_host(objHost),
      m_control(objHost.Add(QString::fromLatin1(RichListBox::SuperListBox::progId), sControlName)),
      m_box(*m_control.as<RichListBox::SuperListBox>()) {
    m_box.setVisible(false);
    m_box.list1()->installEventFilter(this);
    m_sinks.push_back(m_box.DblClick.subscribe([this] { DblClick.fire(); }));
    // The button and position arguments are dropped; listeners learn only that the mouse went down
    // or up.
    m_sinks.push_back(m_box.MouseDown.subscribe([this](qint16&, qint16&, float&, float&) { MouseDown.fire(); }));
    m_sinks.push_back(m_box.MouseUp.subscribe([this](qint16&, qint16&, float&, float&) { MouseUp.fire(); }));
    m_sinks.push_back(m_box.KeyDown.subscribe([this](qint16& nKeyCode, qint16& nShift) { KeyDown.fire(nKeyCode, nShift); }));
    m_sinks.push_back(m_box.KeyUp.subscribe([this](qint16& nKeyCode, qint16& nShift) { KeyUp.fire(nKeyCode, nShift); }));
}

PickListBoxControl::~PickListBoxControl() {
    // The handlers capture this, so the subscriptions go before the members they fire are
    // destroyed.
    m_sinks.clear();
    m_box.list1()->removeEventFilter(this);
}

// Only reports focus changes; the event itself still goes on to the list widget.
bool PickListBoxControl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) GotFocus.fire();
    if (event->type() == QEvent::FocusOut) LostFocus.fire();
    return QObject::eventFilter(watched, event);
}

void PickListBoxControl::AddItem(const QString& sItem) {
    QString item = sItem;
    m_box.AddItem(item);
}
void PickListBoxControl::Refresh() { m_box.Refresh(); }
void PickListBoxControl::setVisible(bool bVisible) { m_box.setVisible(bVisible); }
void PickListBoxControl::setHeight(float fHeight) { m_control.setHeight(fHeight); }
void PickListBoxControl::setTabStop(bool bTabStop) { m_control.setTabStop(bTabStop); }
void PickListBoxControl::ZOrder() { m_control.ZOrder(0); }
qint16 PickListBoxControl::ListIndex() const { return m_box.ListIndex(); }
void PickListBoxControl::setListIndex(qint16 nIndex) { m_box.setListIndex(nIndex); }
qint32 PickListBoxControl::ListCount() const { return m_box.ListCount(); }
qint32 PickListBoxControl::TopIndex() const { return m_box.TopIndex(); }
void PickListBoxControl::setTopIndex(qint32 nIndex) { m_box.setTopIndex(qint16(nIndex)); }
QString PickListBoxControl::List(qint32 nIndex) const { return m_box.List(qint16(nIndex)); }
// Focus goes to the inner list widget, the one that the event filter watches.
void PickListBoxControl::SetFocus() { m_box.list1()->setFocus(); }
bool PickListBoxControl::IsActiveControl() const { return m_host.ActiveControl() == &m_control; }
bool PickListBoxControl::Visible() const { return m_box.isVisible(); }
void PickListBoxControl::setTop(float f) { m_control.setTop(f); }
void PickListBoxControl::setLeft(float f) { m_control.setLeft(f); }
void PickListBoxControl::setWidth(float f) { m_control.setWidth(f); }

}  // namespace header
