/*
 * Wraps a multi-line text area in a widget that keeps the area at its own size and turns the
 * area's key presses and releases into events. Init has to run before the box is used or shown,
 * because TextBox and Display go through the pointer it sets. Resizing and fitting are kept apart:
 * the resize handler only starts the timer, and the tick does the work.
 */
#include "ctlMultiLineTextBox.h"

#include "platform/forms/Twips.h"
#include "platform/runtime/Error.h"
#include "platform/win/Input.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QKeyEvent>

namespace inputcontrols {

using trace::Procedure;

namespace {
QString at(const char* name) { return QStringLiteral("ctlMultiLineTextBox.") + QLatin1String(name); }
int px(double twips) { return forms::toPixels(twips); }
}  // namespace

ctlMultiLineTextBox::ctlMultiLineTextBox(QWidget* parent) : QWidget(parent), m_txtMultiLine(this), m_timer([this] { Timer1_Timer(); }) {
    // Sizes are given in twips: at 15 twips to the pixel, 2670 by 690 makes 178 by 46 pixels.
    resize(px(2670), px(690));
    m_txtMultiLine.setObjectName(QStringLiteral("txtMultiLine"));
    m_txtMultiLine.setGeometry(px(60), px(30), px(1935), px(435));
    m_txtMultiLine.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Keys go to the focused inner box and not to this widget, so a filter on the box is needed to
    // see them.
    m_txtMultiLine.installEventFilter(this);
    m_timer.SetInterval(100);
    m_timer.SetEnabled(false);
}

void ctlMultiLineTextBox::Init() { m_inner = &m_txtMultiLine; }

forms::TextArea& ctlMultiLineTextBox::TextBox() const {
    if (!m_inner) rt::raise(91);
    return *m_inner;
}

void ctlMultiLineTextBox::Display(bool bShow) {
    Procedure proc(at("Display"));
    proc.inner([&] {
        TextBox().setVisible(bShow);
        setVisible(bShow);
    });
}

void ctlMultiLineTextBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Procedure proc(at("UserControl_Resize"));
    // Several resizes before the tick end in one fit, made with the size the control has by then.
    proc.logged([&] { m_timer.SetEnabled(true); });
}

void ctlMultiLineTextBox::Timer1_Timer() {
    Procedure proc(at("Timer1_Timer"));
    proc.logged([&] {
        // Switched off first, so that the timer does not keep ticking; the next resize starts it
        // again.
        m_timer.SetEnabled(false);
        // A resize can come before Init has set the pointer.
        if (!m_inner) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Textbox is uninitialized"));
            return;
        }
        // The inner box lives inside this control, so it fills the control from its own
        // origin; the control's place on the form would push it out of sight.
        m_inner->setGeometry(0, 0, width(), height());
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Resizing textbox"));
    });
}

bool ctlMultiLineTextBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_txtMultiLine) {
        if (event->type() == QEvent::KeyPress) forwardKey(KeyDown, event, "txtMultiLine_KeyDown");
        if (event->type() == QEvent::KeyRelease) forwardKey(KeyUp, event, "txtMultiLine_KeyUp");
    }
    // The base class returns false, so the box still acts on the key after the handlers have run.
    return QWidget::eventFilter(watched, event);
}

void ctlMultiLineTextBox::forwardKey(com::Event<forms::TextArea&, qint16&, qint16&>& event, QEvent* keyEvent, const char* handler) {
    Procedure proc(at(handler));
    proc.logged([&] {
        // The cast holds because eventFilter passes on only KeyPress and KeyRelease events.
        const auto* k = static_cast<QKeyEvent*>(keyEvent);
        qint16 code = qint16(win::virtualKeyFromQtKey(k->key(), k->modifiers()));
        qint16 shift = qint16(win::shiftMaskFromModifiers(k->modifiers()));
        // A key without a virtual key code gives 0 and fires nothing.
        if (code != 0) event.fire(m_txtMultiLine, code, shift);
    });
}

}  // namespace inputcontrols
