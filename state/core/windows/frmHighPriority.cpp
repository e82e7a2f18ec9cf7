#include "state/core/windows/frmHighPriority.h"
#include "state/core/clsStateMain.h"

#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/forms/Twips.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "shared/trace/Procedure.h"
#include "state/ScreenCentre.h"
#include "shared/trace/modAppTrace.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace QNMTState {

namespace {
// Twips, as the form was laid out for a question of a few lines.
constexpr double kClientWidth = 5670, kClientHeight = 3390, kCaptionHeight = 2295, kButtonsTop = 2730;
}  // namespace

frmHighPriority::frmHighPriority(clsStateMain& state, QWidget* parent)
    : forms::Form(parent),
      lblCaption(Add(QStringLiteral("Label"), QStringLiteral("lblCaption"))),
      cmdYes(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdYes"))),
      cmdNo(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdNo"))),
      m_state(state) {
    setObjectName(QStringLiteral("frmHighPriority"));
    setWindowTitle(QStringLiteral("Quillon MT - Higher Priority"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // It comes up whenever the cache brings a more urgent dictation, mid-sentence or in a pause.
    forms::comesByItself(*this);
    setClientSize(kClientWidth, kClientHeight);
    lblCaption.setGeometry(390, 240, 4785, kCaptionHeight);
    lblCaption.as<QLabel>()->setWordWrap(true);
    QFont bold = lblCaption.widget()->font();
    bold.setBold(true);
    bold.setPointSizeF(8.25);
    lblCaption.widget()->setFont(bold);
    lblCaption.setForeColor(0x800000);  // dark blue, 0x00BBGGRR
    cmdYes.setGeometry(1320, kButtonsTop, 1215, 375);
    cmdYes.setText(QStringLiteral("&Yes"));
    cmdNo.setGeometry(3000, kButtonsTop, 1215, 375);
    cmdNo.setText(QStringLiteral("&No"));
    connect(cmdYes.as<QPushButton>(), &QPushButton::clicked, this, &frmHighPriority::cmdYes_Click);
    connect(cmdNo.as<QPushButton>(), &QPushButton::clicked, this, &frmHighPriority::cmdNo_Click);
}

void frmHighPriority::Init(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance,
                           bool bPriorityDictationRequested) {
    m_objUtterance = objUtterance;
    m_bRequested = bPriorityDictationRequested;
}

QString frmHighPriority::UtteranceID() const {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmHighPriority.UtteranceID"));
    return proc.logged([&] { return m_objUtterance ? QString::number(m_objUtterance->UtteranceID()) : QString(); });
}

// The question's length varies with the dictation's details and the keys named at its end:
// the label grows to show its last line, the buttons and the form with it.
void frmHighPriority::fitQuestion() {
    const auto* label = lblCaption.as<QLabel>();
    const double extra = std::max(0.0, forms::toTwips(label->heightForWidth(label->width())) - kCaptionHeight);
    lblCaption.setHeight(kCaptionHeight + extra);
    cmdYes.setTop(kButtonsTop + extra);
    cmdNo.setTop(kButtonsTop + extra);
    setClientSize(kClientWidth, kClientHeight + extra);
}

void frmHighPriority::showEvent(QShowEvent* event) {
    fitQuestion();
    centreOnScreen(*this);
    forms::Form::showEvent(event);
}

void frmHighPriority::keyPressEvent(QKeyEvent* event) {
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        if (event->key() == Qt::Key_Y) return cmdYes.as<QPushButton>()->click();
        if (event->key() == Qt::Key_N) return cmdNo.as<QPushButton>()->click();
    }
    forms::Form::keyPressEvent(event);
}

void frmHighPriority::cmdYes_Click() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmHighPriority.cmdYes_Click"));
    proc.topLevel([&] {
        if (m_state.PleaseWait()) {
            modAppTrace::MsgBox(QStringLiteral("Please wait until Quillon MT finishes its current operation."), 4096);
            return;
        }
        hide();
        // The answer unloads this form: it must not run on a record the form has dropped.
        const auto record = m_objUtterance;
        m_state.AfterPriorityOverride(6, record, m_bRequested);
    });
}

void frmHighPriority::cmdNo_Click() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmHighPriority.cmdNo_Click"));
    proc.topLevel([&] {
        hide();
        const auto record = m_objUtterance;
        m_state.AfterPriorityOverride(7, record, m_bRequested);
    });
}

}  // namespace QNMTState
