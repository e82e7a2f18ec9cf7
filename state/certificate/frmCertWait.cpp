#include "frmCertWait.h"

#include "platform/forms/ProgressBar.h"
#include "shared/trace/Procedure.h"
#include "state/ScreenCentre.h"

#include <QGuiApplication>
#include <QLabel>

namespace QNMTState {

using trace::Procedure;

frmCertWait::frmCertWait() : Timer1([this] { Timer1_Timer(); }) {
    setObjectName(QStringLiteral("frmCertWait"));
    setWindowTitle(QStringLiteral("Quillon MT Certificate Request"));
    setClientSize(7245, 3165);
    centreOnScreen(*this);
    forms::Control& label = Add(QStringLiteral("Label"), QStringLiteral("Label1"));
    label.setGeometry(360, 360, 6495, 735);
    label.setText(QStringLiteral("Your request for a certificate has been sent to the server.  Please wait..."));
    label.as<QLabel>()->setWordWrap(true);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9.75);
    label.widget()->setFont(arial);
    forms::Control& bar = Add(QStringLiteral("ProgressBar"), QStringLiteral("ProgressBar1"));
    bar.setGeometry(360, 1440, 6495, 375);
    bar.as<forms::ProgressBar>()->setMin(0);
    bar.as<forms::ProgressBar>()->setMax(100);
    Timer1.SetInterval(1000);
    Timer1.SetEnabled(true);
}

double frmCertWait::Progress() const {
    return controls().Item(QStringLiteral("ProgressBar1")).as<forms::ProgressBar>()->Value();
}

void frmCertWait::Timer1_Timer() {
    Procedure proc(QStringLiteral("frmCertWait.Timer1_Timer"));
    proc.logged([&] {
        auto* bar = controls().Item(QStringLiteral("ProgressBar1")).as<forms::ProgressBar>();
        bar->setValue(bar->Value() != 100 ? bar->Value() + 1 : 0);
        bar->repaint();
    });
}

}  // namespace QNMTState
