// The service's web pages, addressed from the session's servlet address: the template
// page the editor's chooser opens, the transcription-search page, the help and training
// links, and the HL7 search's completion.
#include "state/core/clsStateMain.h"
#include "state/core/loginfollowup/FollowUpSupport.h"
#include "state/core/StateTrace.h"

#include "requestserver/record/clsUtteranceObject.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/editorutil/modShellExecute.h"
#include "shared/trace/Procedure.h"
#include "state/settings/clsSettings.h"

namespace QNMTState {

namespace {

constexpr qint32 kShowNormal = 1;
const QString kServletPath = QStringLiteral("/servlet/PenmanServlet");

}  // namespace

QString clsStateMain::PageURL(const QString& sPath) const {
    return QString(DatabaseURL()).replace(kServletPath, sPath, Qt::CaseInsensitive);
}

QString clsStateMain::TemplateLocationRequest() {
    trace::Procedure proc(QStringLiteral("clsStateMain.TemplateLocationRequest"));
    return proc.inner([&]() -> QString {
        const auto spec = m_objOptions ? m_objOptions->TemplateLocationSpec() : TEMPLATE_LOCATION_SPEC::tlocDirectory;
        switch (spec) {
        case TEMPLATE_LOCATION_SPEC::tlocLocalHTML:
            return TemplatePagePath();
        case TEMPLATE_LOCATION_SPEC::tlocDirectory:
            return PageURL(QStringLiteral("/Templates"));
        case TEMPLATE_LOCATION_SPEC::tlocRealCGI: {
            const auto current = CurrentUtteranceObject();
            if (!current) return {};
            proc.step();
            // The speaker and work type come from the server: encoded, so that no text in
            // them adds a parameter.
            return PageURL(QStringLiteral("/cgi-bin")) + QStringLiteral("/getTemplateList?locationID=%1&utteranceID=%2")
                                                             .arg(current->locationID())
                                                             .arg(current->UtteranceID()) +
                   QStringLiteral("&speakerID=") + modQuillonClientUtils::EncodeStringForHttp(current->speakerID()) +
                   QStringLiteral("&workTypeID=") + modQuillonClientUtils::EncodeStringForHttp(current->workTypeID());
        }
        default:
            if (!CurrentUtteranceObject()) return {};
            {
                trace::Procedure box(*m_context, QStringLiteral("clsStateMain.TemplateLocationRequest"));
                box.topLevel([] { rt::raise(-1, QStringLiteral("Invalid template location specification")); });
            }
            return {};
        }
    });
}

QString clsStateMain::FindwellPageURL() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.FindwellPageURL"));
    return proc.logged([&] { return PageURL(QStringLiteral("/mtsearch-findwell.shtml")); });
}

void clsStateMain::LaunchWhatsNew() {
    trace::ContextScope scope(*m_context);
    if (!m_objOptions) return;
    const QString address = m_objOptions->WhatsNewURL();
    // Her profile may carry no page: she is told, rather than nothing opening.
    if (address.trimmed().isEmpty()) {
        modAppTrace::MsgBox(kNoOnlineToolsAddress, followup::kSystemModal, QString(), 3);
        return;
    }
    modShellExecute::LaunchBrowser(address, kShowNormal);
}

void clsStateMain::LaunchPage(const char* sMember, const QString& sPath) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.") + QLatin1String(sMember));
    proc.logged([&] { modShellExecute::LaunchBrowser(PageURL(sPath), kShowNormal); });
}

void clsStateMain::LaunchTrainingLink() { LaunchPage("LaunchTrainingLink", QStringLiteral("/transcriptionist_training_v9.shtml")); }

void clsStateMain::LaunchPDFHelpLink() {
    LaunchPage("LaunchPDFHelpLink", QStringLiteral("/documentation/QuillonMT_USER_GUIDE_V100.pdf"));
}

void clsStateMain::LaunchFeatureNotesLink() {
    LaunchPage("LaunchFeatureNotesLink", QStringLiteral("/documentation/Feature_Notes_V100.pdf"));
}

void clsStateMain::ShowFindwellPage() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ShowFindwellPage"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Before launching browser.  URL = ") + FindwellPageURL());
        modShellExecute::LaunchBrowser(FindwellPageURL(), kShowNormal);
        trace2(proc.source(), QStringLiteral("Before launching browser.  URL = ") + FindwellPageURL());
    });
}

void clsStateMain::HandleHL7Search(ReqServer::clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleHL7Search"));
    proc.topLevel([&] {
        const QString& globalError = objDatabaseRequest.GlobalErrorMessage();
        if (!globalError.isEmpty()) {
            if (!globalError.trimmed().isEmpty()) modAppTrace::MsgBox(globalError, followup::kSystemModal);
            return;
        }
        proc.step();
        const auto generic = followup::take(objDatabaseRequest, DBR_REQUEST_TYPE::DBR_HL7SEARCH);
        if (!generic) rt::raise(-1, QStringLiteral("Unable to retrieve generic request object from database request."));
        if (followup::errorCount(generic) > 0) {
            modAppTrace::MsgBox(followup::firstError(generic), followup::kSystemModal);
            return;
        }
        if (generic->Tag().compare(m_sCurrentlyEditedUtterance, Qt::CaseInsensitive) != 0) {
            trace2(proc.source(), QStringLiteral("HL7 Search was sent for utterance ") + generic->Tag() +
                                      QStringLiteral(".  The current utterance is now ") + m_sCurrentlyEditedUtterance +
                                      QStringLiteral(".  The results will be ignored."));
            return;
        }
        trace2(proc.source(), QStringLiteral("Retrieving XML String"));
        const QString xml = followup::firstResponse(generic);
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Search XML: \r\n\r\n") + xml, TRACE_LEVEL::tlHEAVYDEBUG);
        trace2(proc.source(), QStringLiteral("After Retrieving XML String"));
    });
}

}  // namespace QNMTState
