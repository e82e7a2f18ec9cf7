// The support data of the workstation: its network address and system name in the
// machine information file, and the log uploader's parameter file after login (without
// the password).
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "shared/clientutil/clsIpConfig.h"
#include "shared/editorutil/clsAppMachineInfo.h"
#include "shared/toolkit/clsUploadParams.h"
#include "shared/trace/Procedure.h"
#include "components/platforminfo/clsPlatformInfo.h"

namespace QNMTState {

void clsStateMain::InitializePhysicalAddress(clsAppMachineInfo& objMachineInfo) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.InitializePhysicalAddress"));
    proc.logged([&] {
        const bool bIsNT4 = m_objOSInfo && m_objOSInfo->PlatFormID() == 2 && m_objOSInfo->MajorVersion() == 4;
        clsIpConfig config;
        config.Query(bIsNT4);
        proc.step();
        // A query that found nothing keeps the address the file has.
        const QString address = config.macAddress();
        if (!address.isEmpty()) objMachineInfo.setMacAddress(address);
        trace2(proc.source(), QStringLiteral("Set macAddress to ") + objMachineInfo.macAddress());
    });
}

void clsStateMain::SetMachineOS(clsAppMachineInfo& objMachineInfo) {
    trace::Procedure proc(QStringLiteral("clsStateMain.SetMachineOS"));
    proc.inner([&] {
        if (m_objOSInfo) objMachineInfo.setPlatformInfo(m_objOSInfo->OSName());
    });
}

void clsStateMain::SetUploadParamsXML(const QString& sLogin, const QString& sInstitution) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.SetUploadParamsXML"));
    proc.inner([&] {
        toolkit::clsUploadParams params;
        params.Init(m_sLogRoot);
        proc.step();
        const auto connection = ConnectionInfo();
        params.InSeries([&] {
            params.SetLogin(sLogin);
            params.SetURL(UploadLogURL());
            params.SetRealm(connection ? connection->Realm() : QString());
            params.SetInstitution(sInstitution);
            params.SetMachineID(m_sMachineID);
            params.SetLocationID(QString::number(connection ? connection->CurrentLocationID() : 0));
        });
    });
}

}  // namespace QNMTState
