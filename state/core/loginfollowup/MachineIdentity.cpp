// The workstation's identity, kept in MachineInfo_AppID5.xml, and the warnings after login
// about dictations locked to the user that are not on this workstation.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "requestserver/record/clsUtteranceObject.h"
#include "requestserver/record/clsUtterances.h"
#include "shared/clientutil/ModWindowUtils.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/editorutil/clsAppMachineInfo.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

namespace {

constexpr qint32 kSystemModal = 4096;

}  // namespace

void clsStateMain::InitializeMachineID() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.InitializeMachineID"));
    proc.topLevel([&] {
        m_sMachineID.clear();
        proc.step();
        clsAppMachineInfo info;
        info.Init(m_sAppPath, QStringLiteral("5"));
        const QString stored = info.machineName();
        const QString computer = modQuillonClientUtils::sfnMachineID();
        if (stored != computer) {
            trace2(proc.source(), stored.isEmpty() ? QStringLiteral("Initializing MachineName entry in xml on this machine.")
                                                   : stored + QStringLiteral(" is now obsolete on this machine.  Creating MachineID"));
            info.setMachineName(computer);
        }
        InitializePhysicalAddress(info);
        SetMachineOS(info);
        proc.step();
        m_sMachineID = info.machineName();
        trace2(proc.source(), QStringLiteral("MachineID = ") + m_sMachineID + QStringLiteral(". MacAddres = ") + info.macAddress());
    });
}

void clsStateMain::ShowLockWarning(const QString& sMessage) {
    try {
        if (m_frmLogin) ModWindowUtils::SetTopMost(win::HWND(quintptr(m_frmLogin->hWnd())), false);
        modAppTrace::MsgBox(sMessage, kSystemModal, QStringLiteral("Quillon MT Warning"), 3);
    } catch (const rt::Error&) {
        // A box that cannot be shown leaves the login as it is.
    }
}

void clsStateMain::WarnAboutLocksWithNoDownloads(const std::shared_ptr<ReqServer::clsUtterances>& colUtterances) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.WarnAboutLocksWithNoDownloads"));
    if (!colUtterances) return;
    const QString message = proc.topLevel([&] {
        const QString machine =
            m_sMachineID.isEmpty() ? QStringLiteral("this machine") : QStringLiteral("this machine (") + m_sMachineID + QLatin1Char(')');
        QString text = QStringLiteral("The following dictations are locked to ") + m_sTranscriptionist +
                       QStringLiteral(" but not downloaded on ") + machine + QStringLiteral(":\r\n");
        for (const auto& record : colUtterances->NewEnum()) text += QStringLiteral("\r\n%1").arg(record->UtteranceID());
        return text;
    });
    if (!message.isEmpty()) ShowLockWarning(message);
}

void clsStateMain::WarnAboutLockOnOtherMachines(const std::shared_ptr<ReqServer::clsUtterances>& colUtterances) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.WarnAboutLockOnOtherMachines"));
    if (!colUtterances) return;
    const QString message = proc.topLevel([&] {
        QString text = QStringLiteral("The following dictations are locked to ") + m_sTranscriptionist +
                       QStringLiteral(" on a different machine:\r\n");
        for (const auto& record : colUtterances->NewEnum())
            text += QStringLiteral("\r\n%1 ( locked on: ").arg(record->UtteranceID()) +
                    (record->MachineID().isEmpty() ? QStringLiteral("Unknown machine") : record->MachineID()) + QLatin1Char(')');
        return text;
    });
    if (!message.isEmpty()) ShowLockWarning(message);
}

}  // namespace QNMTState
