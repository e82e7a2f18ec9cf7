#include "frmShutDown.h"

#include "modQNMTContainerMessages.h"

#include "platform/forms/Colors.h"
#include "platform/forms/Twips.h"
#include "shared/trace/Procedure.h"
#include "state/ScreenCentre.h"
#include "state/core/StateTrace.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace QNMTState {

using trace::Procedure;

namespace {
const QColor kNavy(0, 0, 128);
const QColor kBand(12, 99, 154);
}  // namespace

frmShutDown::frmShutDown(ShutdownHost& host) : m_host(host) {
    setObjectName(QStringLiteral("frmShutDown"));
    setWindowTitle(QStringLiteral("Norvane Quillon"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setClientSize(6435, 1665);
    centreOnScreen(*this);
    QPalette navy = palette();
    navy.setColor(QPalette::Window, kNavy);
    setPalette(navy);
    setAutoFillBackground(true);

    auto* band = new QFrame(this);
    band->setObjectName(QStringLiteral("band"));
    band->setGeometry(0, 0, width(), forms::toPixels(180));
    band->setStyleSheet(QStringLiteral("background-color: %1;").arg(kBand.name()));
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setGeometry(0, forms::toPixels(180), width(), 3);
    line->setStyleSheet(QStringLiteral("background-color: %1;").arg(kBand.name()));

    forms::Control& message = Add(QStringLiteral("Label"), QStringLiteral("lblMessage"));
    message.setGeometry(240, 600, 5955, 495);
    message.setText(QStringLiteral("Quillon MT is shutting down.  Please wait..."));
    message.setForeColor(forms::toOleColor(Qt::white));
    message.setBackColor(forms::toOleColor(kNavy));
    QFont bold = message.widget()->font();
    bold.setBold(true);
    message.widget()->setFont(bold);
    message.as<QLabel>()->setAlignment(Qt::AlignCenter);

    forms::Control& minimize = Add(QStringLiteral("CommandButton"), QStringLiteral("cmdMinimize"));
    minimize.setGeometry(6135, 15, 270, 150);
    minimize.setText(QStringLiteral("-"));
    connect(minimize.as<QPushButton>(), &QPushButton::clicked, this, &frmShutDown::cmdMinimize_Click);

    forms::Control& phony = Add(QStringLiteral("TextBox"), QStringLiteral("txtPhonyFocus"));
    phony.setGeometry(0, 1530, 15, 135);
    phony.setForeColor(forms::toOleColor(kNavy));
    phony.setBackColor(forms::toOleColor(kNavy));
    phony.setBorderStyle(0);

    connect(this, &forms::Form::QueryUnload, this, &frmShutDown::Form_QueryUnload);
}

void frmShutDown::cmdMinimize_Click() {
    Procedure proc(QStringLiteral("frmShutDown.cmdMinimize_Click"));
    proc.logged([&] { showMinimized(); });
}

void frmShutDown::focusPhonyBox() { controls().Item(QStringLiteral("txtPhonyFocus")).widget()->setFocus(); }

void frmShutDown::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        try {
            focusPhonyBox();
        } catch (...) {
            // The focus is a courtesy; activation goes on without it.
        }
    }
    forms::Form::changeEvent(event);
}

void frmShutDown::focusInEvent(QFocusEvent* event) {
    Procedure proc(QStringLiteral("frmShutDown.Form_GotFocus"));
    proc.logged([&] { focusPhonyBox(); });
    forms::Form::focusInEvent(event);
}

void frmShutDown::Form_QueryUnload(bool& cancel, qint32 unloadMode) {
    Procedure proc(QStringLiteral("frmShutDown.Form_QueryUnload"));
    proc.logged([&] {
        if (unloadMode != forms::AppTaskManager) return;
        trace2(proc.source(), QStringLiteral("Task manager shut down"));
        modQNMTContainerMessages::PostRestartQNMTMessage(m_host, 0);
        cancel = true;
    });
}

}  // namespace QNMTState
