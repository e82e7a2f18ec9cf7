#include "ReferenceRequests.h"

#include "FormBody.h"

#include "platform/runtime/Dates.h"
#include <QFileInfo>
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/modAppTrace.h"

namespace clientlib {

using modAppTrace::GlobalTrace;
using trace::Procedure;

bool clsRetrieveLists::GetList(const QString& sDataTypes, const QString& sInstitutionID, const QString& sApplication) {
    Procedure proc(ctx(), QStringLiteral("clsRetrieveLists.GetList"));
    // The form builds request 402 and encodes its values.
    return !handOver(proc, Reporting::Box, [&] {
        quillonForm().GetList(m_servletURL, m_login, m_password, sDataTypes, sInstitutionID, sApplication);
    });
}

bool clsRetrieveLists::GetListsCompressed(const QString& sDataTypes, const QString& sInstitutionID,
                                          const QString& sApplication, const QString& sFileName,
                                          const QString& sCertificate) {
    Procedure proc(ctx(), QStringLiteral("clsRetrieveLists.GetListCompressed"));
    return !handOver(proc, Reporting::Box, [&] {
        m_sFileName = sFileName;
        quillonForm().GetListsCompressed(m_servletURL, m_login, m_password, sDataTypes, sInstitutionID, sApplication,
                                         sFileName, sCertificate);
    });
}

void clsRetrieveLists::raiseCompletion(bool errors) {
    library().traceResponses = true;
    RetrievalComplete.fire(errors);
}

void clsRetrieveLists::quillonForm_BinaryReceived() {
    Procedure proc(ctx(), QStringLiteral("clsRetrieveLists.m_frmPenman_BinaryReceived"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entered sub. ErrorsEncountered = ") +
                                       (m_sErrorMessage.isEmpty() ? QStringLiteral("False") : QStringLiteral("True")) +
                                       QStringLiteral(".  FileSize = ") + QString::number(QFileInfo(m_sFileName).size()));
        completeFileAnswer();
    });
}

bool clsContactChanges::GetChangesAsync(const QString& sAppPath, const QString& sInstitutionID,
                                        const QString& sLocationID, const QString& sRealm, const QString& sVersionID,
                                        const QString& sTimeStamp, const QString& doCompress) {
    Procedure proc(ctx(), QStringLiteral("clsContactChanges.GetChangesAsync"));
    // Sent with whatever connection Init stored: the form reports a missing one.
    return !startRequest(proc, [&] {
        library().traceResponses = false;
        m_sFileName = modQuillonClientUtils::sfnContactsFileRoot(sAppPath, sInstitutionID, sLocationID, sRealm, true) +
                      (doCompress == QLatin1String("1") ? QStringLiteral(".zip") : QStringLiteral(".xml"));
        quillonForm().GetContactChanges(m_servletURL, m_login, m_password, sVersionID, sTimeStamp, m_sFileName,
                                        doCompress);
    });
}

void clsContactChanges::raiseCompletion(bool errors) {
    library().traceResponses = true;
    DownloadComplete.fire(errors);
}

void clsContactChanges::quillonForm_BinaryReceived() {
    Procedure proc(ctx(), QStringLiteral("clsContactChanges.m_frmQuillon_BinaryReceived"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entered sub. ErrorsEncountered = False"));
        completeFileAnswer();
    });
}

bool clsTemplateDocList::GetList(const QString& sLastUpdated) {
    Procedure proc(ctx(), QStringLiteral("clsTemplateDocList.GetList"));
    GlobalTrace(proc.source(), QStringLiteral("Entering sub.  lastModifiedDate = ") + sLastUpdated);
    if (!m_bInitialized) return true;
    return !startRequest(proc, [&] {
        const QDateTime since = rt::DateAdd(QStringLiteral("h"), -1, rt::CDate(sLastUpdated));
        post(formBody(ServletRequest::TemplateList,
                      {{QStringLiteral("lastModifiedDate"), since.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"))},
                       {QStringLiteral("timezone"), QStringLiteral("GMT")}}),
             QStringLiteral("Error retrieving template list."));
    });
}

}  // namespace clientlib
