/*
 * Shows the CC names in a read-only box and turns a key press there into a request that the host
 * open its dialog for the CC field. The constructor lays the panel out at a fixed width; Init,
 * which needs the extender from SetExtender first, stretches it to the width of the container
 * form. Keys arrive through the event filter on the text box, go to txtCCList_KeyDown and from
 * there to the host.
 */
#include "ctlCurrentCCList.h"

#include "ContactLayout.h"
#include "dialogarea/clsContainerForm.h"
#include "dialogarea/modCaseHeader.h"
#include "platform/forms/Control.h"
#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/win/Input.h"
#include "shared/trace/Procedure.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace contacts {

using trace::Procedure;

namespace {
QString at(const char* procedure) { return QStringLiteral("ctlCurrentCCList.") + QLatin1String(procedure); }

// The screen's width in twips, as the host form measures it.
double ScreenWidth() {
    dialogarea::clsContainerForm* form = modCaseHeader::ContainerForm();
    if (!form) rt::raise(rt::err::ObjectNotSet);
    return form->Width();
}
}  // namespace

ctlCurrentCCList::ctlCurrentCCList(ContactHost& host, QWidget* parent) : QWidget(parent), m_host(host) {
    // It shows under the header, in the main window.
    forms::isAPanel(*this);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    setFont(arial);
    place(this, 0, 0, 12840, 516);
    m_label1 = place(new QLabel(QStringLiteral("CC:"), this), 90, 150, 345, 225);
    m_label1->setAlignment(Qt::AlignRight);
    m_txtCCList = place(new QLineEdit(this), 570, 120, 11745, 285);
    m_txtCCList->setReadOnly(true);
    m_txtCCList->setStyleSheet(QStringLiteral("background-color: #FFFFC0"));
    m_txtCCList->installEventFilter(this);
    m_line1 = place(new QFrame(this), 0, 30, 12210, 15);
    m_line1->setFrameShape(QFrame::HLine);
    m_line1->setStyleSheet(QStringLiteral("color: #FFFFFF"));
}

forms::Control* ctlCurrentCCList::ControlExtender() const {
    Procedure proc(at("ControlExtender"));
    return proc.logged([&] {
        if (!m_objExtender) rt::raise(rt::err::ObjectNotSet);
        return m_objExtender;
    });
}

void ctlCurrentCCList::Init() {
    Procedure proc(at("Init"));
    proc.logged([&] {
        // Both this check and ScreenWidth come before any change, so a failed Init leaves the old
        // layout and m_bInitialized as they were.
        if (!m_objExtender) rt::raise(rt::err::ObjectNotSet);
        const double width = ScreenWidth();
        m_objExtender->setLeft(0);
        m_objExtender->setWidth(width);
        // The end is kept in twips beside the widget's own width, which is set in pixels.
        m_dividerX2 = width;
        m_line1->setFixedWidth(forms::toPixels(width));
        const double textLeft = 570;
        // The box keeps its left edge at 570 and ends 200 twips short of the panel: a width of
        // 15360 gives 14590, so the right edge is at 15160.
        place(m_txtCCList, qint32(textLeft), 120, qint32(width - (textLeft + 200)), 285);
        m_bInitialized = true;
    });
}

void ctlCurrentCCList::txtCCList_KeyDown(qint16 nKeyCode, qint16 nShift) {
    Procedure proc(at("txtCCList_KeyDown"));
    proc.logged([&] {
        // The host gets the key before it is asked to show the dialog.
        m_host.PreserveInsertionText(nKeyCode, nShift);
        const auto& settings = m_host.SessionSettings();
        const qint32 eType = settings.CCListInterface() == kV6Interface ? dtCCList : dtCCListNet;
        const WorkQueueModeType mode = settings.WorkQueueMode();
        // In the two review modes the dialog is still requested, but with bEnabled false.
        const bool bEnabled = mode != WorkQueueModeType::MTReviewOriginal && mode != WorkQueueModeType::MTReviewCurrent;
        m_host.ShowDialogManager(eType, bEnabled, true, QString(), m_host.CCListRegion());
    });
}

bool ctlCurrentCCList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txtCCList && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        txtCCList_KeyDown(qint16(win::virtualKeyFromQtKey(key->key(), key->modifiers())), shiftState(key->modifiers()));
        // Reporting the key as handled keeps it from the text box, Tab included, so it does not
        // move the focus on by itself.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace contacts
