#include "CertificateRequest.h"

#include "shared/trace/Procedure.h"
#include "state/core/clsStateMain.h"
#include "state/core/modDBR.h"

namespace QNMTState {

void PostCertificateRequest(clsStateMain& objState, const QString& sFirstName, const QString& sLastName,
                            const QString& sReason, const QString& sEmailAddress) {
    trace::Procedure proc(objState.context(), QStringLiteral("clsStateMain.PostCertificateRequest"));
    proc.topLevel([&] {
        auto spec = modDBR::NewRequestSpec(DBRQUEUE::qNormal);
        if (!spec) return;
        proc.step();
        spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_REQUESTCERTIFICATE)});
        spec->SetShowProgress(false);
        spec->SetLocation(objState.CurrentLocation());
        const auto parameters =
            spec->GenericRequests()->Add(DBR_REQUEST_TYPE::DBR_REQUESTCERTIFICATE)->Parameters();
        parameters->Add(sFirstName, QStringLiteral("firstName"));
        parameters->Add(sLastName, QStringLiteral("lastName"));
        parameters->Add(sReason, QStringLiteral("reason"));
        parameters->Add(sEmailAddress, QStringLiteral("emailAddress"));
        objState.PostDBR(spec, QNC_COMPLETION_ACTION::CA_REQUESTCERTIFICATE, DBRQUEUE::qNormal);
    });
}

}  // namespace QNMTState
