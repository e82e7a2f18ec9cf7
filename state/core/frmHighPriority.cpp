#include "frmHighPriority.h"
#include "clsStateMain.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QLabel>
#include <QPushButton>

namespace QNMTState {

frmHighPriority::frmHighPriority(clsStateMain& state, QWidget* parent)
    : forms::Form(parent),
      lblCaption(Add(QStringLiteral("Label"), QStringLiteral("lblCaption"))),
      cmdYes(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdYes"))),
      cmdNo(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdNo"))),
      m_state(state) {
    setObjectName(QStringLiteral("frmHighPriority"));
    setWindowTitle(QStringLiteral("Quillon MT - Higher Priority"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWidth(6600);
    setHeight(3900);
    lblCaption.setGeometry(240, 180, 6120, 2760);
    lblCaption.as<QLabel>()->setWordWrap(true);
    cmdYes.setGeometry(1800, 3120, 1215, 375);
    cmdYes.setText(QStringLiteral("&Yes"));
    cmdNo.setGeometry(3585, 3120, 1215, 375);
    cmdNo.setText(QStringLiteral("&No"));
    connect(cmdYes.as<QPushButton>(), &QPushButton::clicked, this, &frmHighPriority::cmdYes_Click);
    connect(cmdNo.as<QPushButton>(), &QPushButton::clicked, this, &frmHighPriority::cmdNo_Click);
}

void frmHighPriority::Init(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance,
                           bool bPriorityDictationRequested) {
    m_objUtterance = objUtterance;
    m_bRequested = bPriorityDictationRequested;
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
