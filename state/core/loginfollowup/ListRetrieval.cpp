// The login-time list batch: one request holding every list the editing session needs
// before its first dictation, its hand-out to one handler per list, the locked list that
// ends it, and the two stamps that make the template and dictionary downloads incremental.
#include "state/core/clsStateMain.h"
#include "state/core/loginfollowup/FollowUpSupport.h"
#include "state/core/StateTrace.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Convert.h"
#include "platform/win/PrivateFiles.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/settings/clsSettings.h"

#include <QFile>

namespace QNMTState {

using followup::kInitializationFailed;

using ReqServer::clsDatabaseRequest;
using followup::add;

namespace {

const QString kAllTemplates = QStringLiteral("01/01/1900 12:00:00");

// The first line of a text file; empty when it cannot be read.
QString firstLineOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(file.readLine()).trimmed();
}

}  // namespace

bool clsStateMain::OptionFlag(qint32 eID, bool bDefault) const {
    const QString value = option(eID).trimmed();
    if (value.isEmpty()) return bDefault;
    try {
        return rt::CBool(value);
    } catch (const rt::Error&) {
        return bDefault;
    }
}

bool clsStateMain::IsGradingMode() {
    const WorkQueueModeType mode = WorkQueueMode();
    return IsPLMMTReviewEnabledGradedMode(true) || mode == WorkQueueModeType::MTReviewOriginal ||
           mode == WorkQueueModeType::MTReviewCurrent || mode == WorkQueueModeType::RDR;
}

bool clsStateMain::PendingCriteriaWanted() {
    const auto settings = AppConsoleSettings();
    return settings && settings->PendingReasonInterface() == PendingReasonInterfaceType::v10Interface;
}

void clsStateMain::PrepareContactLists() {
    const auto connection = ConnectionInfo();
    const auto [institution, location, realm] = ListFileNames();
    const QString oneTime = QStringLiteral("Significant changes in the ") +
                            (connection ? connection->InstitutionDirectory() : QString()) +
                            QStringLiteral(" contact list require that Quillon MT re-download the full contact list on a "
                                           "one-time basis.  As a result, the login process may be a little longer than "
                                           "usual.");
    if (OptionFlag(followup::kRefreshContactList, false)) {
        trace2(QStringLiteral("clsStateMain.PostListRetrievalRequests"), QStringLiteral("Detected that RefreshContactList is true"));
        ShowInitialLoginMessage(true, oneTime);
        m_objOptions->setRefreshContactList(false);
        PostSendOptions(false);
        modQuillonClientUtils::EraseContactFiles(m_sAppPath, institution, location, realm);
    } else if (FirstV9ContactRetrieval()) {
        ShowInitialLoginMessage(true, oneTime);
        modQuillonClientUtils::EraseContactFiles(m_sAppPath, institution, location, realm);
    } else if (!modQuillonClientUtils::bfnContactsFileExists(m_sAppPath, institution, location, realm)) {
        modQuillonClientUtils::EraseContactFiles(m_sAppPath, institution, location, realm);
        ShowInitialLoginMessage(true, QString());
    }
}

void clsStateMain::PostListRetrievalRequests() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PostListRetrievalRequests"));
    proc.topLevel([&] {
        const DBR_REQUEST_TYPE searchLists =
            m_bUsingOldServlet ? DBR_REQUEST_TYPE::DBR_SEARCHLISTS : DBR_REQUEST_TYPE::DBR_GETLISTSCOMPRESSED;
        PrepareContactLists();
        proc.step();
        auto spec = NewRequestSpec(DBRQUEUE::qNormal);
        const bool bGrading = IsGradingMode();
        const bool bRDR = WorkQueueMode() == WorkQueueModeType::RDR;
        const bool bPending = PendingCriteriaWanted();
        using T = DBR_REQUEST_TYPE;
        ReqServer::ActionList actions{qint32(T::DBR_TEMPLATELIST),     qint32(T::DBR_GETTEMPLATEDOCS),
                                      qint32(T::DBR_CONTACTSFILE),     qint32(T::DBR_CONTACTCHANGES),
                                      qint32(T::DBR_LOCKEDLIST),       qint32(searchLists),
                                      qint32(T::DBR_TEMPLATEDOWNLOADTIME), qint32(T::DBR_GETDICTIONARIESLIST),
                                      qint32(T::DBR_DOWNLOADDICTIONARY)};
        if (bGrading) actions.push_back(qint32(T::DBR_GETGRADECRITERIA));
        if (bRDR) {
            actions.push_back(qint32(T::DBR_GETRDRTRANSCRIPTIONISTS));
            actions.push_back(qint32(T::DBR_GETRDRREVIEWERS));
        }
        if (bPending) actions.push_back(qint32(T::DBR_GETPENDINGCRITERIA));
        spec->SetMaxRetries(3);
        spec->SetActions(actions);
        spec->SetShowProgress(false);
        const auto traced = [&](const QString& text, const followup::Generic& generic) {
            trace2(proc.source(), text + QString::number(qint32(generic->RequestType())));
        };

        proc.step();
        const bool bTemplates = OptionFlag(followup::kDownloadTemplatesLocally, true);
        if (bTemplates) {
            const QString stamp = sfnTemplateListLastModified(false);
            add(*spec, T::DBR_TEMPLATELIST, {{stamp, QStringLiteral("lastModifiedDate")}});
            trace2(proc.source(), QStringLiteral("Requesting all templates since ") + stamp);
            traced(QStringLiteral("Requesting server time (DBR_TEMPLATEDOWNLOADTIME) TypeNum = "),
                   add(*spec, T::DBR_TEMPLATEDOWNLOADTIME));
            traced(QStringLiteral("Adding DBR_GETTEMPLATEDOCS GenericRequest. TypeNum = "), add(*spec, T::DBR_GETTEMPLATEDOCS));
        }
        const QString version = m_objOptions ? m_objOptions->ContactListVersion() : QString();
        traced(QStringLiteral("Adding DBR_CONTACTCHANGES GenericRequest. TypeNum = "),
               add(*spec, T::DBR_CONTACTCHANGES, {{version, QStringLiteral("VersionID")}, {QStringLiteral("1"), QStringLiteral("doCompress")}}));
        traced(QStringLiteral("Adding DBR_CONTACTSFILE GenericRequest. TypeNum = "),
               add(*spec, T::DBR_CONTACTSFILE,
                   {{m_sAppPath, QStringLiteral("AppPath")},
                    {version, QStringLiteral("VersionID")},
                    {QStringLiteral("1"), QStringLiteral("doCompress")},
                    {QStringLiteral("FALSE"), QStringLiteral("Repost")}}));
        add(*spec, searchLists);
        trace2(proc.source(), QStringLiteral("Adding DBR_SEARCHLISTS GenericRequest"));
        traced(QStringLiteral("Adding DBR_LOCKEDLIST GenericRequest. TypeNum = "), add(*spec, T::DBR_LOCKEDLIST));
        if (bRDR) {
            add(*spec, T::DBR_GETRDRTRANSCRIPTIONISTS);
            trace2(proc.source(), QStringLiteral("Adding DBR_GETRDRTRANSCRIPTIONISTS Generic Request"));
            add(*spec, T::DBR_GETRDRREVIEWERS);
            trace2(proc.source(), QStringLiteral("Adding DBR_GETRDRREVIEWERS Generic Request"));
        }
        if (bGrading) {
            add(*spec, T::DBR_GETGRADECRITERIA);
            trace2(proc.source(), QStringLiteral("Adding DBR_GETGRADECRITERIA generic request"));
        }
        const QString dictionaryStamp = sfnDictionariesListLastModified();
        const QString flagPath = DictionaryLastModifiedFlagPath();
        add(*spec, T::DBR_GETDICTIONARIESLIST,
            {{dictionaryStamp, QStringLiteral("lastModifiedDate")}, {flagPath, QStringLiteral("lastModifiedFlagPath")}});
        trace2(proc.source(), QStringLiteral("Adding dictionaries request parameters: lastmodified = ") + dictionaryStamp +
                                  QStringLiteral(" and flagfilepath = ") + flagPath);
        traced(QStringLiteral("Adding DBR_DOWNLOADDICTIONARY GenericRequest. TypeNum = "), add(*spec, T::DBR_DOWNLOADDICTIONARY));
        if (bPending) {
            add(*spec, T::DBR_GETPENDINGCRITERIA);
            trace2(proc.source(), QStringLiteral("Adding DBR_GETPENDINGCRITERIA generic request"));
        }
        proc.step();
        spec->SetLocation(CurrentLocation());
        PostDBR(spec, QNC_COMPLETION_ACTION::CA_HANDLELISTRETRIEVAL, DBRQUEUE::qNormal);
    });
}

void clsStateMain::HandleListRetrievalRequests(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleListRetrievalRequests"));
    // A list's files are stored together: each folder synced once at the end.
    const win::ReplaceBatch storedTogether;
    try {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        const bool bGrading = IsGradingMode();
        const bool bRDR = WorkQueueMode() == WorkQueueModeType::RDR;
        const QString error = objDatabaseRequest.GlobalErrorMessage();
        if (!error.isEmpty()) {
            trace2(proc.source(), QStringLiteral("GlobalErrorMessage returned from request."));
            AbendInitialization(sfnParsedLoginError(error), QString());
            return;
        }
        if (m_bShutDownInProcess) {
            trace2(proc.source(), QStringLiteral("Shutdown in process. Exiting the sub without handling results."));
        } else {
            proc.step();
            modAppTrace::GlobalSummaryLog(proc.source(), m_sTranscriptionist +
                                                             QStringLiteral(" successfully logged in with privileges = ") +
                                                             LoginPrivileges());
            HandleTheTemplateListRequest(objDatabaseRequest);
            HandleTemplateDownloadTimeRequest(objDatabaseRequest);
            HandleDictionariesListRequest(objDatabaseRequest);
            // Without its header lists the editor cannot open a dictation: the login ends
            // here, before the cache takes any, and its window is given back.
            if (!HandleTheSearchListRequest(objDatabaseRequest)) {
                HideInitializationLabels();
                ReEnableLoginForm();
                return;
            }
            LoadHoldNoteForm();
            HandleTheContactListRequests(objDatabaseRequest);
            if (bGrading) HandleCriteriaRequest(objDatabaseRequest, false);
            if (bRDR) {
                HandleRDRListRequest(objDatabaseRequest, false);
                HandleRDRListRequest(objDatabaseRequest, true);
            }
            if (PendingCriteriaWanted()) HandleCriteriaRequest(objDatabaseRequest, true);
            proc.step();
            HandleTheLockedListRequest(objDatabaseRequest);
        }
        trace2(proc.source(), QStringLiteral("Exiting sub."));
    } catch (const rt::Error& error) {
        if (m_bShutDownInProcess) {
            trace2(proc.source(), QStringLiteral("Error %1 occurred during shutdown and was ignored: ").arg(error.number()) +
                                      proc.topLevelText(error));
            return;
        }
        QString text = proc.topLevelText(error);
        modAppTrace::ErrMsgBox(text, 4096);
    }
}

void clsStateMain::HandleTheLockedListRequest(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(QStringLiteral("clsStateMain.HandleTheLockedListRequest"));
    proc.inner([&] {
        trace2(proc.source(), QStringLiteral("Getting generic action object."));
        const auto generic = TakeOrAbend(objDatabaseRequest, DBR_REQUEST_TYPE::DBR_LOCKEDLIST, "DBR_LOCKEDLIST");
        if (!generic) return;
        if (followup::errorCount(generic) > 0) {
            HideInitializationLabels();
            trace2(proc.source(), QStringLiteral("Errors returned in generic action object."));
            const QString errors = followup::allErrors(generic);
            if (errors.contains(QStringLiteral("Invalid transcriptionist login"), Qt::CaseInsensitive)) {
                modAppTrace::MsgBox(
                    QStringLiteral("Quillon MT is unable to successfully login to ") + CurrentLocation() +
                        QStringLiteral(" with the username ") + m_sTranscriptionist +
                        QStringLiteral(".\r\n\r\nThis problem often occurs when two users at an institution have logins "
                                       "with identical spellings but different cases in some of the letters (e.g. Lab and "
                                       "lab).  Please report this problem to your system administrator.  You may now try "
                                       "to login as a different user  or cancel the login."),
                    4096, QString(), 3);
                ReEnableLoginForm();
                return;
            }
            AbendInitialization(kInitializationFailed, errors);
            return;
        }
        proc.step();
        if (!m_bRepostingContactList) {
            if (auto* progress = Progress()) progress->HideFirstTimeLabel();
            SetLoginStatus(QStringLiteral("Initializing Your Dictation List..."));
            if (auto* progress = Progress()) progress->Refresh();
        }
        const auto colLockedList = NewUtteranceCollection(DBRQUEUE::qNormal);
        if (generic->ResponseStrings() && generic->ResponseStrings()->Count() > 0) {
            trace2(proc.source(), QStringLiteral("Before setting up locked list collection."));
            SetupLockedListCollection(colLockedList, followup::firstResponse(generic));
            trace2(proc.source(), QStringLiteral("After setting up locked list collection."));
        }
        proc.step();
        ReconcileClientWithVoxlore(colLockedList);
    });
}

QString clsStateMain::TemplateLastModifiedFile() const {
    const ListFileKey key = ListFileNames();
    return m_sAppPath + QStringLiteral("/TplLastMod_") + key.institution + QLatin1Char('_') + key.location +
           QLatin1Char('_') + key.realm + QStringLiteral(".txt");
}

QString clsStateMain::sfnTemplateListLastModified(bool bAllTemplates) {
    trace::Procedure proc(QStringLiteral("clsStateMain.sfnTemplateListLastModified"));
    return proc.inner([&] {
        if (bAllTemplates) return kAllTemplates;
        const QString path = TemplateLastModifiedFile();
        trace2(proc.source(), QStringLiteral("File= ") + path);
        const QString stamp = firstLineOf(path);
        return stamp.isEmpty() ? kAllTemplates : stamp;
    });
}

void clsStateMain::UpdateTemplateListLastModified() {
    trace::Procedure proc(QStringLiteral("clsStateMain.UpdateTemplateListLastModified"));
    proc.logged([&] {
        const QString path = TemplateLastModifiedFile();
        trace2(proc.source(), QStringLiteral("Writing ") + m_sTemplateDownloadTime + QStringLiteral(" to ") + path);
        if (!win::replaceFileAtomically(path, (m_sTemplateDownloadTime + QStringLiteral("\r\n")).toUtf8()))
            rt::raise(75, QStringLiteral("Path/File access error: ") + path);
    });
}

QString clsStateMain::sfnDictionariesListLastModified() {
    trace::Procedure proc(QStringLiteral("clsStateMain.sfnDictionariesListLastModified"));
    return proc.logged([&] {
        const QString path = DictionaryLastModifiedFlagPath();
        trace2(proc.source(), QStringLiteral("File= ") + path);
        const QString stamp = firstLineOf(path);
        if (!stamp.isEmpty()) trace2(proc.source(), QStringLiteral("LastModified = ") + stamp);
        return stamp;
    });
}

QString clsStateMain::DictionaryLastModifiedFlagPath() { return m_sAppPath + QStringLiteral("/DictLastMod.txt"); }

}  // namespace QNMTState
