/*
 * Asks for a new location and waits for the client to confirm it. cmdOK_Click posts the ping and
 * puts the dialog in a waiting state, with OK disabled, a message shown and the busy pointer set;
 * PingAnswered undoes that state whatever the answer. m_sVerifyingLocation links the two: it is
 * non-empty exactly while an answer is awaited, and it carries the location to be shown if access
 * is granted.
 */
#include "frmWorkQueueLocation.h"

#include "platform/forms/MousePointer.h"
#include "shared/clientutil/ModScreenInfo.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "state/ScreenCentre.h"

#include <QLabel>
#include <QPushButton>

namespace QNMTState {

using trace::Procedure;

frmWorkQueueLocation::frmWorkQueueLocation(WorkQueueLocationClient& objClient)
    : m_objClient(objClient), m_context(&trace::current()) {
    setObjectName(QStringLiteral("frmWorkQueueLocation"));
    setWindowTitle(QStringLiteral("Quillon MT - Change WorkQueue Location"));
    setClientSize(6495, 3720);
    const auto add = [&](const char* type, const char* name, double left, double top, double width, double height,
                         const QString& text) -> forms::Control& {
        forms::Control& added = Add(QLatin1String(type), QLatin1String(name));
        added.setGeometry(left, top, width, height);
        added.setText(text);
        return added;
    };
    add("Label", "Label2_0", 900, 420, 1335, 255, QStringLiteral("Current Location:"));
    // The two labels with a single border.
    add("Label", "lblCurrentLocation", 2580, 360, 3375, 375, QString()).as<QLabel>()->setFrameShape(QFrame::Box);
    add("Label", "Label2_1", 1080, 1380, 1155, 255, QStringLiteral("New Location:"));
    add("TextBox", "txtNewLocation", 2640, 1320, 3315, 315, QString());
    auto* ok = add("CommandButton", "cmdOK", 2100, 2340, 1515, 375, QStringLiteral("OK")).as<QPushButton>();
    // Enter in the text box presses OK.
    ok->setDefault(true);
    auto* cancel = add("CommandButton", "cmdCancel", 4620, 2340, 1515, 375, QStringLiteral("Cancel")).as<QPushButton>();
    forms::Control& verifying = add("Label", "lblVerifying", 2100, 3060, 4095, 375, QString());
    verifying.as<QLabel>()->setFrameShape(QFrame::Box);
    QFont italic(QStringLiteral("MS Sans Serif"));
    italic.setPointSizeF(8.25);
    italic.setItalic(true);
    verifying.widget()->setFont(italic);
    verifying.widget()->hide();
    // Laid out for a 640 by 480 screen: stretched to this one, then centred on it, since the
    // stretch moves its place as well.
    ModScreenInfo::InitForm(*this, true, true);
    centreOnScreen(*this);
    connect(ok, &QPushButton::clicked, this, &frmWorkQueueLocation::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &frmWorkQueueLocation::cmdCancel_Click);

    // Comes after the controls are added, since the label is looked up by name. The current
    // location is read from the client here only; later changes reach the label through
    // PingAnswered.
    Procedure proc(*m_context, QStringLiteral("frmWorkQueueLocation.Form_Load"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        control("lblCurrentLocation").setText(m_objClient.CurrentLocation());
        m_objClient.SetWQLFormLoaded(true);
    });
}

// The names are those passed to add in the constructor; a control renamed there must be renamed in
// its callers too.
forms::Control& frmWorkQueueLocation::control(const char* name) const { return controls().Item(QLatin1String(name)); }
QString frmWorkQueueLocation::lblCurrentLocation() const { return control("lblCurrentLocation").Text(); }
QString frmWorkQueueLocation::txtNewLocation() const { return control("txtNewLocation").Text(); }
void frmWorkQueueLocation::setTxtNewLocation(const QString& sText) { control("txtNewLocation").setText(sText); }
QString frmWorkQueueLocation::lblVerifying() const { return control("lblVerifying").Text(); }
// isHidden reports the label's own state, so the answer holds even while the dialog itself is not
// on screen, where isVisible would be false.
bool frmWorkQueueLocation::lblVerifyingVisible() const { return !control("lblVerifying").widget()->isHidden(); }
bool frmWorkQueueLocation::cmdOKEnabled() const { return control("cmdOK").widget()->isEnabled(); }

void frmWorkQueueLocation::cmdOK_Click() {
    Procedure proc(*m_context, QStringLiteral("frmWorkQueueLocation.cmdOK_Click"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        const QString location = txtNewLocation();
        // An empty box does nothing. The second test stops a direct call from posting another ping
        // while one is unanswered, which the disabled button alone would not.
        if (location.isEmpty() || !m_sVerifyingLocation.isEmpty()) return;
        proc.step();
        // A ping that could not be posted changes nothing, so the user can press OK again. The
        // answer has to arrive after this call returns: during it, PingAnswered would find no
        // location stored, and the lines below would then wait for an answer already given.
        if (!m_objClient.PingServletForLocation(location)) return;
        m_sVerifyingLocation = location;
        control("cmdOK").widget()->setEnabled(false);
        forms::Control& verifying = control("lblVerifying");
        verifying.setText(QStringLiteral("Verifying rights to access ") + location + QStringLiteral(" workqueue..."));
        verifying.widget()->show();
        forms::setBusyPointer();
    });
}

// Hides the dialog without withdrawing a ping under way. OK stays disabled until the answer comes,
// and a grant still changes the location shown.
void frmWorkQueueLocation::cmdCancel_Click() {
    Procedure proc(*m_context, QStringLiteral("frmWorkQueueLocation.cmdCancel_Click"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        hide();
    });
}

void frmWorkQueueLocation::PingAnswered(bool bGranted) {
    forms::restoreDefaultPointer();
    control("lblVerifying").widget()->hide();
    control("cmdOK").widget()->setEnabled(true);
    // Copied before the clear, which marks the ping as finished for both outcomes. If "12" was
    // sent and the box now reads "15", a grant shows "12"; a refusal leaves "15" in the box and
    // the dialog open.
    const QString verified = m_sVerifyingLocation;
    m_sVerifyingLocation.clear();
    if (!bGranted) return;
    // Only the label changes here; the client is not told of the new location.
    control("lblCurrentLocation").setText(verified);
    setTxtNewLocation(QString());
    hide();
}

}  // namespace QNMTState
