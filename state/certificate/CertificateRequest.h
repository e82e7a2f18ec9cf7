#pragma once
// The client-certificate request the state object posts once the user has filled in
// frmRequestCertificate: server request 13 on the normal queue.
#include <QString>

namespace QNMTState {

class clsStateMain;

void PostCertificateRequest(clsStateMain& objState, const QString& sFirstName, const QString& sLastName,
                            const QString& sReason, const QString& sEmailAddress);

}  // namespace QNMTState
