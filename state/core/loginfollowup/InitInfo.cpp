// The init-info batch's answer (options, application features, number of reviews), the
// institution's console settings and the work-queue window's average grade.
#include "state/core/clsStateMain.h"
#include "state/core/loginfollowup/FollowUpSupport.h"
#include "state/core/StateTrace.h"

#include "platform/runtime/Convert.h"
#include "platform/win/PrivateFiles.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

using followup::kSystemModal;

using ReqServer::clsDatabaseRequest;

namespace {

const QString kNoAverage =
    QStringLiteral("Quillon MT is unable to retrieve the average grade for these dictations at the present time.");

// The text of one element of a server answer; error 91 when it has none.
QString elementText(const QString& sXML, const QString& path) {
    xml::Document document;
    if (!document.loadXML(sXML)) rt::raise(-1, QStringLiteral("The answer is not XML."));
    const xml::Node node = document.selectSingleNode(path);
    if (!node) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
    return node.text();
}

}  // namespace

void clsStateMain::HandleInitInfoRequests(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleInitInfoRequests"));
    // The options of an answer are stored together: each folder synced once at the end.
    const win::ReplaceBatch storedTogether;
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub"));
        if (m_bShutDownInProcess) return;
        const QString error = objDatabaseRequest.GlobalErrorMessage();
        if (error.isEmpty()) {
            trace2(proc.source(), QStringLiteral("Calling individual request handler. GlobalErrorMessage was empty."));
            HandleApplicationFeaturesRequest(objDatabaseRequest);
            HandleRetrieveNumReviews(objDatabaseRequest);
            HandleRetrieveOptionsRequest(objDatabaseRequest);
            trace2(proc.source(), QStringLiteral("Exiting sub"));
            return;
        }
        proc.step();
        RefuseOptionsProfile(proc.source(), error);
    });
}

// A login the options profile was refused for: the user is told why and may log in again.
void clsStateMain::RefuseOptionsProfile(const QString& sSource, const QString& sError) {
    if (sError.contains(QStringLiteral("error looking up transcriptionist"), Qt::CaseInsensitive)) {
        trace2(sSource, QStringLiteral("transciptionist") + TypedLogin() + QStringLiteral(" not found at Institution ") +
                            TypedInstitution());
        modAppTrace::MsgBox(TypedInstitution() + QStringLiteral(" does not have the transcriptionist login: ") + TypedLogin() +
                                QStringLiteral(".\r\nPlease use a different login, or contact your transcription manager "
                                               "to have your login added to the institution."),
                            kSystemModal, QStringLiteral("Quillon MT"), 3);
    } else {
        trace2(sSource, QStringLiteral("GlobalErrorMessage returned from request."));
        modAppTrace::MsgBox(QStringLiteral("Quillon encountered an unexpected database error while attempting to retrieve "
                                           "your options profile for this institution: \r\n") +
                                sError,
                            kSystemModal, QString(), 3);
    }
    ReEnableLoginForm();
}

void clsStateMain::HandleApplicationFeaturesRequest(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(QStringLiteral("clsStateMain.HandleApplicationFeaturesRequest"));
    const bool handled = proc.logged([&] {
        trace2(proc.source(), QStringLiteral("Entering sub"));
        const auto generic = followup::take(objDatabaseRequest, DBR_REQUEST_TYPE::DBR_GETAPPFEATURES);
        if (!generic) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to retrieve generic object for DBR_GETAPPFEATURES"));
            InitAppConsoleSettings(true);
            return true;
        }
        if (followup::errorCount(generic) == 0) {
            InitAppConsoleSettings(false);
            trace2(proc.source(), QStringLiteral("Exiting sub after successful retrieval."));
            return true;
        }
        modAppTrace::MsgBox(QStringLiteral("Quillon MT was unable to retrieve application feature options because of the "
                                           "following error:\r\n\r\n") +
                                followup::firstError(generic) +
                                QStringLiteral("\r\n\r\nIt will use the default features enabled for the current release"),
                            kSystemModal, QString(), 3);
        InitAppConsoleSettings(true);
        return true;
    });
    // After an unexpected error the session still gets console settings.
    if (!handled) InitAppConsoleSettings(false);
}

void clsStateMain::HandleRetrieveNumReviews(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(QStringLiteral("clsStateMain.HandleRetrieveNumReviews"));
    proc.logged([&] {
        trace2(proc.source(), QStringLiteral("Entering sub"));
        m_lNumRetrievedReviews = 0;
        const auto generic = followup::take(objDatabaseRequest, DBR_REQUEST_TYPE::DBR_GETNUMREVIEWS);
        if (!generic) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to retrieve generic object for DBR_GETNUMREVIEWS"));
        } else if (followup::errorCount(generic) > 0) {
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("Unable to retrieve number of reviews: ") + followup::firstError(generic));
        } else {
            m_lNumRetrievedReviews = GetNumReviews(followup::firstResponse(generic));
            trace2(proc.source(), QStringLiteral("Exiting sub. m_lNumRetrievedReviews = %1").arg(m_lNumRetrievedReviews));
        }
    });
}

qint32 clsStateMain::GetNumReviews(const QString& sXML) {
    trace::Procedure proc(QStringLiteral("clsStateMain.GetNumReviews"));
    return proc.logged([&] { return rt::CLng(elementText(sXML, QStringLiteral("InfoResponse/numReviewedDocs")).trimmed()); });
}

void clsStateMain::HandleGetAverageScore(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleGetAverageScore"));
    proc.logged([&] {
        trace2(proc.source(), QStringLiteral("Entering sub"));
        const auto generic = followup::take(objDatabaseRequest, DBR_REQUEST_TYPE::DBR_GETAVERAGESCORE);
        QString grade = kNoAverage;
        if (!generic)
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to retrieve generic object for DBR_GETAVERAGESCORE"));
        else if (followup::errorCount(generic) > 0)
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to retrieve average grade: ") + followup::firstError(generic));
        else
            grade = AverageScore(followup::firstResponse(generic));
        if (m_parts.followUp.SetAverageGrade) m_parts.followUp.SetAverageGrade(grade);
    });
}

QString clsStateMain::AverageScore(const QString& sXML) {
    trace::Procedure proc(QStringLiteral("clsStateMain.AverageScore"));
    const QString score = proc.logged([&] { return elementText(sXML, QStringLiteral("InfoResponse/averageScore")); });
    return score.isEmpty() ? kNoAverage : score;
}

std::shared_ptr<clsConsoleSettings> clsStateMain::AppConsoleSettings() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.AppConsoleSettings"));
    return proc.logged([&] {
        if (m_objAppConsoleSettings) return m_objAppConsoleSettings;
        modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("m_objAppConsoleSettings is uninitialized."));
        InitAppConsoleSettings(false);
        InitInstitutionDatabaseSettings();
        return m_objAppConsoleSettings;
    });
}

void clsStateMain::InitAppConsoleSettings(bool bUseDefaults) {
    trace::Procedure proc(QStringLiteral("clsStateMain.InitAppSettings"));
    proc.logged([&] {
        trace2(QStringLiteral("clsStateMain.InitAppConsoleSettings"), QStringLiteral("Entering sub"));
        m_objAppConsoleSettings = std::make_shared<clsConsoleSettings>(*this);
        if (!bUseDefaults) m_objAppConsoleSettings->Init(LocationID(), InstitutionID(), option(followup::kRealmOption));
        trace2(QStringLiteral("clsStateMain.InitAppConsoleSettings"), QStringLiteral("Exiting sub"));
    });
}

void clsStateMain::InitInstitutionDatabaseSettings() {
    trace::Procedure proc(QStringLiteral("clsStateMain.InitInstitutionDatabaseSettings"));
    proc.logged([&] {
        if (m_objAppConsoleSettings) m_objAppConsoleSettings->Init402Settings();
    });
}

}  // namespace QNMTState
