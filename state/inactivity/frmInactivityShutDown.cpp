/*
 * Watches for idleness with one timer and runs a cancellable count-down with another. Init stores
 * the limit and starts the monitor, while Reset stamps the time of the latest request. When the
 * stamp is too old the monitor stops itself and raises TimedOut; it does not open the window, so a
 * subscriber has to call StartShutDown. From there the count-down either reaches ShutDown or is
 * ended by Cancel, which stamps a new time and starts the monitor again.
 */
#include "frmInactivityShutDown.h"

#include "platform/forms/CaptionFit.h"
#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/runtime/Clock.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "state/ScreenCentre.h"
#include "state/core/StateTrace.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

namespace QNMTState {

using trace::Procedure;

namespace {
// The window's twips were laid out for Arial: where the system's font for it runs wider, a
// line keeps its place and shows whole in a smaller size rather than cut at its edge.
void showWhole(QLabel& label) { label.setFont(forms::fontFitting(label.font(), label.text(), label.width())); }

// Drops the milliseconds so that idle time is a difference of clock seconds. A request at
// 08:00:00.900 and a tick at 08:02:01.100 are 121 s apart here; unrounded they are 120.2 s, which
// secsTo would give as 120.
QDateTime wholeSeconds(QDateTime time) {
    const QTime t = time.time();
    time.setTime(QTime(t.hour(), t.minute(), t.second()));
    return time;
}
}  // namespace

// The trace context current at construction is kept, and the handlers trace to it whatever is
// current when a timer fires. The client is held by reference and must outlive the window.
frmInactivityShutDown::frmInactivityShutDown(InactivityClient& objClient)
    : tmrMonitor([this] { tmrMonitor_Timer(); }), tmrShutDown([this] { tmrShutDown_Timer(); }),
      m_context(&trace::current()), m_objClient(objClient) {
    setObjectName(QStringLiteral("frmInactivityShutDown"));
    setWindowTitle(QStringLiteral("Quillon MT Shutting Down"));
    setClientSize(6915, 3540);
    centreOnScreen(*this);
    tmrMonitor.SetInterval(60000);
    tmrShutDown.SetInterval(1000);
    connect(this, &forms::Form::QueryUnload, this, &frmInactivityShutDown::Form_QueryUnload);
    forms::comesByItself(*this);
}

// Made when the window first shows (or is read): a session that is never idle that long,
// nearly every one, never needs them, and fitting the lines to their width loads fonts.
forms::Controls& frmInactivityShutDown::shownControls() {
    // The control count doubles as the "already built" mark, so no control may be added to this
    // form before this method runs.
    if (controls().Count() > 0) return controls();
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(12);
    arial.setBold(true);
    const auto add = [&](const char* type, const char* name, double left, double top, double width, double height,
                         const QString& text) -> forms::Control& {
        forms::Control& control = Add(QLatin1String(type), QLatin1String(name));
        control.setGeometry(left, top, width, height);
        control.setText(text);
        control.widget()->setFont(arial);
        return control;
    };
    add("Label", "lblInactive", 240, 240, 6375, 975, m_sInactive).as<QLabel>()->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    showWhole(*add("Label", "lblShutDownIn", 600, 1440, 3255, 375, QStringLiteral("It will shut down in:")).as<QLabel>());
    add("Label", "lblCountDown", 4080, 1440, 1935, 375, QStringLiteral("00:05:00"));
    // Left empty until the Cancel button exists, because altKeysOf reads the form to name its key.
    // With "&Cancel" the line becomes "Press cancel (Alt+C Cancel) to stop the shutdown:", and it
    // is fitted only after that, since the fit depends on the final text.
    auto& pressCancel = add("Label", "lblPressCancel", 600, 2280, 4095, 375, {});
    auto* cancel = add("CommandButton", "cmdCancel", 4800, 2160, 1215, 495, QStringLiteral("&Cancel")).as<QPushButton>();
    connect(cancel, &QPushButton::clicked, this, &frmInactivityShutDown::cmdCancel_Click);
    // It comes by itself: its text names the Alt key that answers it from any window.
    pressCancel.setText(QStringLiteral("Press cancel (%1) to stop the shutdown:").arg(forms::altKeysOf(*this)));
    showWhole(*pressCancel.as<QLabel>());
    return controls();
}

QString frmInactivityShutDown::lblInactive() { return shownControls().Item(QStringLiteral("lblInactive")).Text(); }
QString frmInactivityShutDown::lblCountDown() { return shownControls().Item(QStringLiteral("lblCountDown")).Text(); }

// Splits the limit into whole hours and minutes and drops the seconds: 5430 gives 1 hour and 30
// minutes, 3599 gives 59 minutes. The comparison in tmrMonitor_Timer still uses the full number of
// seconds.
void frmInactivityShutDown::Init(qint32 lLimitSeconds) {
    Procedure proc(*m_context, QStringLiteral("frmInactivityShutDown.Init"));
    proc.logged([&] {
        m_lLimitSeconds = lLimitSeconds;
        const qint32 hours = lLimitSeconds / 3600;
        const qint32 minutes = (lLimitSeconds - hours * 3600) / 60;
        m_sInactive = hours > 0 ? QStringLiteral("Quillon MT has been inactive for over %1 hours and %2 minutes.").arg(hours).arg(minutes)
                                : QStringLiteral("Quillon MT has been inactive for over %1 minutes.").arg(minutes);
        // Goes through controls(), not shownControls(), so that setting a limit does not build the
        // window. If it is not built yet, the stored text is used when it is.
        if (controls().Count() > 0) controls().Item(QStringLiteral("lblInactive")).setText(m_sInactive);
        tmrMonitor.SetEnabled(true);
    });
}

// Moves the stamp only. A count-down already running goes on, as cmdCancel_Click alone stops it
// early.
void frmInactivityShutDown::Reset() {
    Procedure proc(*m_context, QStringLiteral("frmInactivityShutDown.Reset"));
    proc.logged([&] {
        m_dtLastRequestTime = wholeSeconds(rt::now());
        trace2(proc.source(), QStringLiteral("LastRequestTime reset to: ") +
                                  m_dtLastRequestTime.toString(QStringLiteral("M/d/yyyy h:mm:ss AP")));
    });
}

void frmInactivityShutDown::tmrMonitor_Timer() {
    Procedure proc(*m_context, QStringLiteral("frmInactivityShutDown.tmrMonitor_Timer"));
    proc.logged([&] {
        // Without a request so far, idle time starts at this tick and not at Init.
        if (!m_dtLastRequestTime.isValid()) {
            trace2(proc.source(), QStringLiteral("m_sLastRequestTime is null"));
            Reset();
        }
        // Strictly more than the limit: with 120, an idle time of 120 s passes and 121 s times
        // out. Since the check comes every 60 s, TimedOut can be up to a minute late.
        if (m_dtLastRequestTime.secsTo(wholeSeconds(rt::now())) <= m_lLimitSeconds) return;
        trace2(proc.source(), QStringLiteral("Raising TimedOut"));
        // Stopped before the event is raised, so a subscriber that turns the monitor on again is
        // not undone on return.
        tmrMonitor.SetEnabled(false);
        TimedOut.fire();
    });
}

void frmInactivityShutDown::StartShutDown() {
    Procedure proc(*m_context, QStringLiteral("frmInactivityShutDown.StartShutDown"));
    proc.logged([&] {
        m_lMinutes = 5;
        // The extra second keeps 00:05:00 on view through the first tick, so the end comes on tick
        // 301.
        m_lSeconds = 1;
        shownControls().Item(QStringLiteral("lblCountDown")).setText(QStringLiteral("00:05:00"));
        show();
        m_objClient.SetUIDisabled(true);
        tmrShutDown.SetEnabled(true);
    });
}

void frmInactivityShutDown::RefreshCountDown(const QString& sText) {
    forms::Control& label = shownControls().Item(QStringLiteral("lblCountDown"));
    label.setText(sText);
    // Paints now instead of waiting for the event loop to get to it.
    label.widget()->repaint();
}

void frmInactivityShutDown::tmrShutDown_Timer() {
    Procedure proc(*m_context, QStringLiteral("frmInactivityShutDown.tmrShutDown_Timer"));
    bool countedDown = false;
    const bool ticked = proc.logged([&] {
        // Off while the tick is worked on and turned on again only when time is left, so neither
        // the last tick nor a failed one can be followed by another.
        tmrShutDown.SetEnabled(false);
        --m_lSeconds;
        if (m_lSeconds == 0 && m_lMinutes < 0) m_lMinutes = 0;
        // Borrows a minute: 5:00 becomes 4:59.
        if (m_lSeconds < 0) {
            --m_lMinutes;
            m_lSeconds = 59;
        }
        // Ends without drawing zero; the last count shown is 00:00:01.
        if (m_lMinutes == 0 && m_lSeconds == 0) {
            countedDown = true;
            return true;
        }
        RefreshCountDown(QStringLiteral("00:0%1:%2").arg(m_lMinutes).arg(m_lSeconds, 2, 10, QLatin1Char('0')));
        tmrShutDown.SetEnabled(true);
        return true;
    });
    // A count-down that fails still ends the session.
    if (countedDown || !ticked) ShutDown.fire();
}

void frmInactivityShutDown::cmdCancel_Click() {
    Procedure proc(*m_context, QStringLiteral("frmInactivityShutDown.cmdCancel_Click"));
    proc.logged([&] {
        tmrShutDown.SetEnabled(false);
        trace2(proc.source(), QStringLiteral("Entered sub"));
        // The new stamp must come before the monitor restarts: with the old one, its next tick
        // would time out again.
        Reset();
        m_objClient.SetUIDisabled(false);
        tmrMonitor.SetEnabled(true);
        hide();
    });
}

// Turns the close box into Cancel and keeps the form loaded for another count-down. Other unload
// modes go through untouched.
void frmInactivityShutDown::Form_QueryUnload(bool& cancel, qint32 unloadMode) {
    if (unloadMode != forms::FormControlMenu) return;
    cancel = true;
    cmdCancel_Click();
}

}  // namespace QNMTState
