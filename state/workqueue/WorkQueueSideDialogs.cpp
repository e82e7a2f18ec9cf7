#include "WorkQueueSideDialogs.h"
#include "frmDistribute.h"
#include "state/core/StateTrace.h"
#include "state/core/clsStateMain.h"
#include "state/settings/clsConsoleSettings.h"

#include "platform/com/CallDepth.h"
#include "shared/trace/Procedure.h"

namespace QNMTState {

namespace {

// Ends when the dialog hides itself.
void showModally(forms::Form& dialog) {
    dialog.setTopMost(true);
    dialog.activateWindow();
    com::ModalLoopScope modal;
    dialog.exec();
}

}  // namespace

trace::Context& StateWorkQueueModeClient::context() { return m_state.context(); }

clsSettings& StateWorkQueueModeClient::Settings() {
    if (!m_state.Settings()) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
    return *m_state.Settings();
}

bool StateWorkQueueModeClient::QAReviewInterfaceIsV10() {
    const auto console = m_state.AppConsoleSettings();
    return console && console->QAReviewInterface() == QAReviewInterfaceType::v10Interface;
}

qint32 StateWorkQueueModeClient::NumRetrievedReviews() { return m_state.NumRetrievedReviews(); }

void StateWorkQueueModeClient::PostSendOptions(bool bInitialSend) { m_state.PostSendOptions(bInitialSend); }

void ShowWorkQueueModeDialog(WorkQueueModeClient& client) {
    frmWorkQueueMode dialog(client);
    showModally(dialog);
}

void ShowDistributionRuleDialog(clsStateMain& state, const ReqServer::clsUtteranceObject& objUtterance) {
    trace::Procedure proc(state.context(), QStringLiteral("clsStateMain.ShowDistributionRuleDialog"));
    proc.topLevel([&] {
        xml::Node printers;
        trace::Procedure printerList(state.context(), QStringLiteral("clsStateMain.objfnPrinterList"));
        printerList.logged([&] { printers = state.InstitutionPrinterList(); });
        proc.step();
        frmDistribute dialog(&state);
        dialog.Init(objUtterance, printers);
        proc.step();
        showModally(dialog);
        trace2(proc.source(), QStringLiteral("Returned from showing dialog modally."));
    });
}

}  // namespace QNMTState
