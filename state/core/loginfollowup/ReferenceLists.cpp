// The login batch's template, template-time, dictionary and search-list answers: each
// handler checks its own generic request, records what follows in the session and tells
// the user or the logs about failures; the header lists raise InitializeHeaders.
#include "state/core/clsStateMain.h"
#include "state/core/loginfollowup/FollowUpSupport.h"
#include "state/core/StateTrace.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Dates.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/settings/clsSettings.h"

namespace QNMTState {

using followup::kSystemModal;

using ReqServer::clsDatabaseRequest;

// The template location ends as local HTML only when the documents request had no errors and the
// template page was fetched; each other completed path picks tlocRealCGI. The two requests are
// judged differently: errors in the list are shown to the user, errors in the documents are only
// logged.
void clsStateMain::HandleTheTemplateListRequest(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleTheTemplateListRequest"));
    proc.topLevel([&] {
        if (!OptionFlag(followup::kDownloadTemplatesLocally, true)) {
            m_objOptions->setTemplateLocationSpec(TEMPLATE_LOCATION_SPEC::tlocRealCGI);
            PostSendOptions(false);
            return;
        }
        const auto list = followup::take(objDatabaseRequest, DBR_REQUEST_TYPE::DBR_TEMPLATELIST);
        if (!list) followup::raiseMissing("DBR_TEMPLATELIST");
        // List errors do not stop the handler. After the box it still looks at the documents
        // request, which alone decides the template location.
        if (followup::errorCount(list) > 0)
            modAppTrace::MsgBox(QStringLiteral("Error retrieving template lists: \r\n") + followup::firstError(list), kSystemModal);
        proc.step();
        const auto documents = followup::take(objDatabaseRequest, DBR_REQUEST_TYPE::DBR_GETTEMPLATEDOCS);
        if (!documents) followup::raiseMissing("DBR_GETTEMPLATEDOCS");
        if (followup::errorCount(documents) == 0) {
            // Set before the page is fetched, so it records that the documents request had no
            // errors, not that a local page exists. HandleTemplateDownloadTimeRequest reads it, so
            // the template list has to be handled first for the last-modified update to run.
            m_bTemplatesRetrieved = true;
            // GetTemplateHtml is an optional hook. When it is not set, the && stops before the
            // paths and the URL are built, fetched is false and the templates are taken from
            // tlocRealCGI.
            const bool fetched =
                m_parts.followUp.GetTemplateHtml && m_parts.followUp.GetTemplateHtml(TemplatePagePath(), sfnTemplateRetrieverURL());
            if (m_objOptions)
                m_objOptions->setTemplateLocationSpec(fetched ? TEMPLATE_LOCATION_SPEC::tlocLocalHTML
                                                              : TEMPLATE_LOCATION_SPEC::tlocRealCGI);
            PostSendOptions(false);
            return;
        }
        // Reached only when the documents request carried errors. m_bTemplatesRetrieved keeps its
        // earlier value, and the log gets all that errorLines gives rather than the first error
        // alone.
        modAppTrace::GlobalErrorsLog(proc.source(),
                                     QStringLiteral("Error retrieving templates:\r\n") + followup::errorLines(documents));
        if (m_objOptions) m_objOptions->setTemplateLocationSpec(TEMPLATE_LOCATION_SPEC::tlocRealCGI);
    });
}

// Once the request is found, m_sTemplateDownloadTime gets a value either way: the server's text,
// or the local clock's when the server answered with an error. A missing request raises before the
// member is touched.
void clsStateMain::HandleTemplateDownloadTimeRequest(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleTemplateDownloadTimeRequest"));
    proc.logged([&] {
        const auto generic = followup::take(objDatabaseRequest, DBR_REQUEST_TYPE::DBR_TEMPLATEDOWNLOADTIME);
        if (!generic) followup::raiseMissing("DBR_TEMPLATEDOWNLOADTIME");
        if (followup::errorCount(generic) == 0) {
            m_sTemplateDownloadTime = followup::firstResponse(generic);
        } else {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Error retrieving template download time: \r\n") +
                                                            followup::firstError(generic));
            // The local time stands in for the server's, written as text because the member holds
            // the server's answer as text too.
            m_sTemplateDownloadTime = rt::CStr(rt::now());
        }
        // Comes after both branches, so the new time is already in the member when the update
        // runs. It is skipped when the template documents were not retrieved.
        if (m_bTemplatesRetrieved) UpdateTemplateListLastModified();
    });
}

// Works like the template handler with two requests: an error in the list is shown and the handler
// goes on, an error in the download is only logged. Only a download without errors can raise the
// setting change.
void clsStateMain::HandleDictionariesListRequest(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleDictionariesListRequest"));
    proc.logged([&] {
        const auto list = followup::take(objDatabaseRequest, DBR_REQUEST_TYPE::DBR_GETDICTIONARIESLIST);
        if (!list) followup::raiseMissing("DBR_GETDICTIONARIESLIST");
        if (followup::errorCount(list) > 0)
            modAppTrace::MsgBox(QStringLiteral("Error retrieving Dictionaries lists: \r\n") + followup::firstError(list),
                                kSystemModal);
        const auto download = followup::take(objDatabaseRequest, DBR_REQUEST_TYPE::DBR_DOWNLOADDICTIONARY);
        if (!download) followup::raiseMissing("DBR_DOWNLOADDICTIONARY");
        if (followup::errorCount(download) == 0) {
            // Downloaded once the editor may have read the dictionaries folder: the words
            // the institution sent count in the open document now, not from the next login.
            if (Options() && Options()->UseNorvaneDictionaries()) Fire_DictionarySettingChange(true);
            return;
        }
        modAppTrace::GlobalErrorsLog(proc.source(),
                                     QStringLiteral("Error retrieving Dictionaries:\r\n") + followup::errorLines(download));
    });
}

// Returns false only when the answer carried errors, which the user has then been shown. In that
// case the headers are not initialized and the inactivity timer is not set up.
bool clsStateMain::HandleTheSearchListRequest(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleTheSearchListRequest"));
    bool refused = false;
    proc.topLevel([&] {
        // m_bUsingOldServlet is set by HandleSecureLogin, so the type looked up here follows from
        // that login's answer. With the flag false it is DBR_GETLISTSCOMPRESSED.
        const DBR_REQUEST_TYPE type =
            m_bUsingOldServlet ? DBR_REQUEST_TYPE::DBR_SEARCHLISTS : DBR_REQUEST_TYPE::DBR_GETLISTSCOMPRESSED;
        SetLoginStatus(QStringLiteral("Formatting header dialogs..."));
        const auto generic = followup::take(objDatabaseRequest, type);
        if (!generic) followup::raiseMissing("DBR_SEARCHLISTS");
        if (followup::errorCount(generic) > 0) {
            modAppTrace::MsgBox(QStringLiteral("Error retrieving worktype and speaker lists: \r\n") + followup::firstError(generic),
                                kSystemModal);
            // The return below leaves only the lambda, so this outer variable carries the refusal
            // to the method's own result.
            refused = true;
            return;
        }
        proc.step();
        // Done before the event, so that whatever it prepares is in place when the listeners of
        // InitializeHeaders run.
        InitInstitutionDatabaseSettings();
        trace2(proc.source(), QStringLiteral("Before raising InitializeHeaders event"));
        InitializeHeaders.fire();
        trace2(proc.source(), QStringLiteral("After raising InitializeHeaders event"));
        if (m_parts.followUp.SetupInactivityTimer) m_parts.followUp.SetupInactivityTimer();
    });
    return !refused;
}

QString clsStateMain::sfnURLRoot(const QString& sURL) {
    trace::Procedure proc(QStringLiteral("clsStateMain.sfnURLRoot"));
    return proc.logged([&] {
        const QStringList parts = sURL.split(QLatin1Char('/'));
        // Guards the parts[2] access below. An empty URL splits into one empty part and therefore
        // raises error 9.
        if (parts.size() < 3) rt::raise(9, QStringLiteral("Subscript out of range"));
        const QString root = parts[0] + QStringLiteral("//") + parts[2] + QLatin1Char('/');
        trace2(proc.source(), QStringLiteral("Returning: ") + root);
        return root;
    });
}

// Without a connection the URL passed to sfnURLRoot is empty, which raises there, so a half-built
// address is never returned.
QString clsStateMain::sfnTemplateRetrieverURL() {
    trace::Procedure proc(QStringLiteral("clsStateMain.sfnTemplateRetrieverURL"));
    return proc.inner([&] {
        const auto connection = ConnectionInfo();
        const QString directory = connection ? connection->InstitutionDirectory() : QString();
        const QString base = sfnURLRoot(connection ? connection->CurrentDatabaseURL() : QString()) +
                             QStringLiteral("search/listfiles.pl");
        trace2(proc.source(), QStringLiteral("BaseURL = ") + base);
        const QString localDir = m_sAppPath + QStringLiteral("/servlet/templates/") + directory + QStringLiteral("/Templates/");
        // The directory comes from the server: encoded, so that no text in it adds a parameter.
        const QString url = base + QStringLiteral("?institution=") + modQuillonClientUtils::EncodeStringForHttp(directory) +
                            QStringLiteral("&localDir=") +
                            modQuillonClientUtils::EncodeStringForHttp(QString(localDir).replace(QLatin1Char('\\'), QLatin1Char('/')));
        trace2(proc.source(), QStringLiteral("URL = ") + url);
        return url;
    });
}

// For institution 12 and location 3 the name ends in "/SearchLists_12_3.xml". Unlike the criteria
// files, the name has no realm in it.
QString clsStateMain::SearchListFilePath() {
    trace::Procedure proc(QStringLiteral("clsStateMain.SearchListFilePath"));
    return proc.logged([&] {
        return m_sAppPath + QStringLiteral("/SearchLists_") + InstitutionID() + QLatin1Char('_') + LocationID() +
               QStringLiteral(".xml");
    });
}

}  // namespace QNMTState
