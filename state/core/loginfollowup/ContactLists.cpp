// The contact lists of a login: the outcome of the master file and the changes, the
// marker of a complete master download, one repost after a failed batch, and the
// messages of the start-up; with the one-time full download flag and the login ping.
#include "state/core/clsStateMain.h"
#include "state/core/loginfollowup/FollowUpSupport.h"
#include "state/core/StateTrace.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Dates.h"
#include "platform/win/PrivateFiles.h"
#include "shared/clientutil/ModWindowUtils.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/settings/clsSettings.h"

#include <QDir>
#include <QFile>

namespace QNMTState {

using ReqServer::clsDatabaseRequest;
using followup::add;

namespace {

// Used when there is no usable list at all. The text below it is for the milder case, where the
// master list is there and only its changes are missing.
const QString kUnableToSpecifyContacts =
    QStringLiteral("You will be unable to specify contacts because of an error while retrieving them: \r\n\r\n");
const QString kChangesIncomplete =
    QStringLiteral("Quillon MT encountered an error while retrieving changes to this institution's contact list.  As a "
                   "result, your contact list may not be complete.  The error was: \r\n\r\n");

// Every file of a contact root, whatever its extension; one in use stays.
void deleteRootFiles(const QString& root) {
    // Splits the root into folder and base name, and the pattern then demands a dot after the base
    // name. A root ending in "North" matches "North.suc" but not "NorthTEST.suc". The ".suc"
    // marker of a complete download is therefore deleted along with the data.
    const QFileInfo info(root);
    QDir folder(info.path());
    for (const QString& name : folder.entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
        folder.remove(name);
}

}  // namespace

// Takes the master file and the changes out of one completed request and decides in three stages.
// An error of the whole request leads to a single repost or, after that, to giving up. A fresh
// master download is then judged by its own errors, and last the changes by theirs.
// InitializeCCList fires whenever the master is usable, even if the changes failed.
void clsStateMain::HandleTheContactListRequests(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleTheContactListRequests"));
    proc.topLevel([&] {
        SetLoginStatus(QStringLiteral("Formatting contact lists..."));
        // Both parts must be present. If either is null the method ends here, and neither the
        // lists nor the repost are touched.
        const auto master = TakeOrAbend(objDatabaseRequest, DBR_REQUEST_TYPE::DBR_CONTACTSFILE, "DBR_CONTACTSFILE");
        if (!master) return;
        const auto changes = TakeOrAbend(objDatabaseRequest, DBR_REQUEST_TYPE::DBR_CONTACTCHANGES, "DBR_CONTACTCHANGES");
        if (!changes) return;
        // RepostContactListRequest sends this parameter as TRUE with the master request. A first
        // request does not need to carry it, since a missing value counts as False.
        bool bAfterRepost = followup::boolParameter(master, QStringLiteral("Repost"), false);
        // Only the answer to the repost clears the flag; the answer to an ordinary request leaves
        // it as it was.
        if (bAfterRepost) m_bRepostingContactList = false;
        trace2(proc.source(), QStringLiteral("Repost = ") + (bAfterRepost ? QStringLiteral("True") : QStringLiteral("False")));
        proc.step();
        // Trimmed for the test only, so a message of nothing but blanks counts as no error. The
        // user is shown the untrimmed text.
        const QString error = objDatabaseRequest.GlobalErrorMessage().trimmed();
        if (!error.isEmpty()) {
            HideInitializationLabels();
            // This test limits the reposts to one. The first failure finds False and reposts; the
            // answer to that carries True, so a second failure shows the error and exposes Word
            // instead of looping.
            if (bAfterRepost) {
                ShowInitializationError(kUnableToSpecifyContacts + objDatabaseRequest.GlobalErrorMessage());
                if (m_frmLogin) m_frmLogin->Hide();
                ExposeWord();
                return;
            }
            trace2(proc.source(), QStringLiteral("Reposting contact list request after comm error."));
            RepostContactListRequest();
            return;
        }
        // From here on a failing step is passed over and the next one runs.
        const auto step = [](const auto& body) {
            // Only rt::Error is passed over. Any other exception leaves the lambda and ends the
            // whole handler.
            try {
                body();
            } catch (const rt::Error&) {
            }
        };
        const auto raiseLists = [&] {
            trace2(proc.source(), QStringLiteral("Before raising InitializeCCList(%1)").arg(bAfterRepost ? "True" : "False"));
            InitializeCCList.fire(bAfterRepost);
            trace2(proc.source(), QStringLiteral("After raising InitializeCCList(%1)").arg(bAfterRepost ? "True" : "False"));
        };
        // The lists are still raised after the message, because the master contacts can be used
        // without the latest changes.
        const auto changesFailed = [&] {
            HideInitializationLabels();
            ShowInitializationError(kChangesIncomplete + followup::firstError(changes));
            InitializeCCList.fire(bAfterRepost);
        };
        // Tells a new master file from one that was already there. In the second case there is no
        // marker to write, and only the changes count.
        const bool bDownloadInitiated = followup::boolParameter(master, QStringLiteral("DownloadInitiated"), false);
        if (bDownloadInitiated) {
            trace2(proc.source(), QStringLiteral("We downloaded a new master contacts file."));
            // The marker depends on the master alone. If the master has no errors but the changes
            // do, the marker is still written, since the download it stands for is complete.
            if (followup::errorCount(master) == 0) {
                trace2(proc.source(), QStringLiteral("There were no errors downloading the master contacts file"));
                step([&] {
                    // Has a step to itself, so a marker that cannot be written does not keep the
                    // lists from being raised. The final false asks for the master root, not the
                    // one for the changes; RepostContactListRequest deletes the marker with that
                    // root.
                    const ListFileKey key = ListFileNames();
                    const QString marker = modQuillonClientUtils::sfnContactsFileRoot(m_sAppPath, key.institution,
                                                                                        key.location, key.realm, false) +
                                           QStringLiteral(".suc");
                    win::replaceFileAtomically(marker, "Succeeded\r\n");
                });
                if (followup::errorCount(changes) > 0) {
                    step(changesFailed);
                } else {
                    trace2(proc.source(), QStringLiteral("There were also no errors downloading the contact changes."));
                    step(raiseLists);
                    if (auto* progress = Progress()) progress->HideFirstTimeLabel();
                }
            } else {
                HideInitializationLabels();
                // Without a master there is nothing for the changes to apply to, so their errors
                // are not looked at and InitializeCCList is not fired.
                step([&] { ShowInitializationError(kUnableToSpecifyContacts + followup::firstError(master)); });
            }
        } else {
            trace2(proc.source(), QStringLiteral("Master contacts file already downloaded.  Just deal with changes."));
            if (followup::errorCount(changes) > 0) {
                step(changesFailed);
            } else {
                trace2(proc.source(), QStringLiteral("No errors getting the changes."));
                step(raiseLists);
            }
        }
        // Reached after a repost whose request as a whole succeeded, even if the master or the
        // changes report errors. The give-up branch above exposes Word itself because it returns
        // early.
        if (bAfterRepost) {
            trace2(proc.source(), QStringLiteral("bAfterRepost = TRUE.  Calling ExposeWord"));
            ExposeWord();
        }
        trace2(proc.source(), QStringLiteral("Exiting sub."));
    });
}

// Prefers the connection's own location and falls back to the session's when there is no
// connection or its location is empty, as it is after a refused login.
QString clsStateMain::ConnectionLocation() const {
    const auto connection = ConnectionInfo();
    return connection && !connection->CurrentLocation().isEmpty() ? connection->CurrentLocation() : CurrentLocation();
}

void clsStateMain::ShowInitializationError(const QString& sMessage) {
    modAppTrace::MsgBox(sMessage + QStringLiteral("\r\n\r\nYou will be able to continue working, but please report this error "
                                                  "to your manager so that they can inform Kestrel | Norvane."),
                        0, QStringLiteral("Quillon MT Initialization Error"), 3);
}

// A caller's own text is shown as it stands. Only with an empty sMessage is a text built here, and
// only then does bFirstLogin choose between the first login and the first use of a database.
void clsStateMain::ShowInitialLoginMessage(bool bFirstLogin, const QString& sMessage) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ShowInitialLoginMessage"));
    try {
        const QString location = ConnectionLocation();
        QString text = sMessage;
        if (text.isEmpty()) {
            // Works on a copy, so the stored option keeps its value. Case is ignored: "ProdUrl"
            // would be shown as "Prod".
            const QString realm = QString(option(followup::kRealmOption)).remove(QStringLiteral("URL"), Qt::CaseInsensitive);
            const QString version = modAppTrace::Version();
            text = bFirstLogin ? QStringLiteral("Quillon MT ") + version + QStringLiteral(" is logging into ") + location +
                                     QStringLiteral(" on the ") + realm +
                                     QStringLiteral(" system for the first time and is performing an initial setup of the "
                                                    "environment.")
                               : QStringLiteral("Quillon MT ") + version +
                                     QStringLiteral(" is performing a first time initialization of the ") + location +
                                     QLatin1Char(' ') + realm + QStringLiteral(" Database contact list.");
            text += QStringLiteral("\r\n\r\nPlease wait.  This may take a few minutes...");
        }
        proc.step();
        SetLoginStatus(text, true, true);
        if (auto* progress = Progress()) progress->Refresh();
    } catch (const rt::Error& error) {
        // Error 401 goes to the helper for modal windows instead of the general error box.
        // Exceptions other than rt::Error are not caught here.
        if (error.number() == 401) {
            ModWindowUtils::HandleModalWindowError(QStringLiteral("Quillon Login"));
            return;
        }
        QString text = proc.topLevelText(error);
        modAppTrace::ErrMsgBox(text);
    }
}

// Throws away the local contact files and asks for both parts again. The deletion and the request
// are separate blocks, so that trouble with the files cannot prevent the request.
void clsStateMain::RepostContactListRequest() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.RepostContactListRequest"));
    // Set before anything else, and cleared by HandleTheContactListRequests when the answer marked
    // as a repost arrives.
    m_bRepostingContactList = true;
    proc.ignoring([&] {
        const ListFileKey key = ListFileNames();
        // The first pass removes the master files with their success marker, the second the files
        // of the changes. If the old marker stayed, it would vouch for a master that is no longer
        // there.
        for (const bool deltas : {false, true})
            deleteRootFiles(modQuillonClientUtils::sfnContactsFileRoot(m_sAppPath, key.institution, key.location, key.realm, deltas));
    });
    proc.topLevel([&] {
        const QString location = ConnectionLocation();
        const ListFileKey key = ListFileNames();
        // The production realm is left out of the name. Location "North" gives "North" for realm
        // "prod" and "NorthTEST" for realm "TEST".
        const QString name =
            key.realm.compare(QStringLiteral("PROD"), Qt::CaseInsensitive) == 0 ? location : location + key.realm;
        // The first argument has no effect here, because the message is not empty.
        ShowInitialLoginMessage(true, QStringLiteral("Quillon MT is rebuilding the contact lists for ") + name +
                                          QStringLiteral(".  This may take a few minutes..."));
        proc.step();
        auto spec = NewRequestSpec(DBRQUEUE::qNormal);
        // Both types travel in one request because the handler expects to take both from the same
        // answer.
        spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_CONTACTSFILE), qint32(DBR_REQUEST_TYPE::DBR_CONTACTCHANGES)});
        spec->SetMaxRetries(3);
        spec->SetShowProgress(false);
        // Without options the version is sent as an empty text, and it is the same value for both
        // parts.
        const QString version = m_objOptions ? m_objOptions->ContactListVersion() : QString();
        const auto changes = add(*spec, DBR_REQUEST_TYPE::DBR_CONTACTCHANGES,
                                 {{version, QStringLiteral("VersionID")}, {QStringLiteral("1"), QStringLiteral("doCompress")}});
        trace2(proc.source(), QStringLiteral("Adding DBR_CONTACTCHANGES GenericRequest. TypeNum = %1").arg(qint32(changes->RequestType())));
        // Repost is what lets the handler recognise this answer as the second attempt. Without it
        // a lasting error would cause one repost after another.
        const auto file = add(*spec, DBR_REQUEST_TYPE::DBR_CONTACTSFILE,
                              {{m_sAppPath, QStringLiteral("AppPath")},
                               {version, QStringLiteral("VersionID")},
                               {QStringLiteral("TRUE"), QStringLiteral("Repost")},
                               {QStringLiteral("1"), QStringLiteral("doCompress")}});
        trace2(proc.source(), QStringLiteral("Adding DBR_CONTACTSFILE GenericRequest. TypeNum = %1").arg(qint32(file->RequestType())));
        spec->SetLocation(CurrentLocation());
        PostDBR(spec, QNC_COMPLETION_ACTION::CA_REPOSTCONTACTLISTREQUEST, DBRQUEUE::qNormal);
    });
}

// Answers true as long as the flag file is missing, and creates it on the way. File present: 0,
// and the last test is false, so the answer is false. File missing and written: 1, so true. File
// missing and not writable: the last test still finds no file, so true again.
bool clsStateMain::FirstV9ContactRetrieval() {
    trace::Procedure proc(QStringLiteral("clsStateMain.FirstV9ContactRetrieval"));
    const auto first = proc.logged([&] {
        const QString flag = m_sAppPath + QStringLiteral("/V9ContactsRetrieved.flg");
        if (QFile::exists(flag)) return 0;
        // Only the existence of the file is ever tested here; the time inside is not read back.
        if (!win::replaceFileAtomically(flag, (rt::CStr(rt::now()) + QStringLiteral("\r\n")).toUtf8()))
            rt::raise(75, QStringLiteral("Path/File access error: ") + flag);
        return 1;
    });
    // A flag that could not be read or written asks again at the next login.
    return first != 0 || !QFile::exists(m_sAppPath + QStringLiteral("/V9ContactsRetrieved.flg"));
}

// Pings the location it is given, which need not be the session's current one. The caller picks
// the completion action and so decides what follows the answer; the result is that of PostDBR.
bool clsStateMain::PingServlet(const QString& sLocation, QNC_COMPLETION_ACTION eAction) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PingServlet"));
    return proc.topLevel([&] {
        // Runs before the request is built, so an error that leaves it means no ping is posted.
        CheckForNewRelease();
        trace2(proc.source(), QStringLiteral("Location: ") + sLocation + QStringLiteral(". Login: ") + m_sTranscriptionist);
        auto spec = NewRequestSpec(DBRQUEUE::qNormal);
        spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_PINGSERVLET)});
        spec->SetMaxRetries(2);
        spec->SetShowProgress(false);
        spec->SetLocation(sLocation);
        return PostDBR(spec, eAction, DBRQUEUE::qNormal);
    });
}

}  // namespace QNMTState
