// The current-release check: the server's answer kept as CurRelInfo.xml, a newer release
// downloaded, and the grace logins counted down while a downloaded release waits to be
// installed; none left cancels the login.
#include "state/core/clsStateMain.h"
#include "state/core/loginfollowup/FollowUpSupport.h"
#include "state/core/StateTrace.h"

#include "platform/runtime/Convert.h"
#include "platform/win/Files.h"
#include "platform/win/PrivateFiles.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/settings/clsSettings.h"
#include "components/releaseinfo/clsRelInfoXML.h"
#include "state/shutdown/modShutDown.h"

#include <QFileInfo>

namespace QNMTState {

namespace {

constexpr qint32 kAdditionalGracePeriodsAllowed = 71;
constexpr qint32 kAdditionalGracePeriodsUsed = 72;
constexpr qint32 kSystemModal = 4096;

QString errorText(const rt::Error& error, qint32 line, const QString& procedure) {
    return QStringLiteral("Error %1: ").arg(error.number()) + error.description() +
           QStringLiteral("\r\nat line %1 in QNMTStateExe.clsStateMain.").arg(line) + procedure + QLatin1Char('.');
}

}  // namespace

QString clsStateMain::CurRelInfoPath() const { return m_sAppPath + QStringLiteral("/CurRelInfo.xml"); }

// The two options of the waiting release; without a store each logs its own text.
template <class F>
auto clsStateMain::WithInstallOption(const QString& sProperty, const QString& sMissing, F&& use) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.") + sProperty);
    return proc.topLevel([&] {
        if (!m_objOptions) modAppTrace::GlobalErrorsLog(proc.source(), sMissing + QStringLiteral(" Silently exiting from sub."));
        return use(m_objOptions.get());
    });
}

QString clsStateMain::NewInstall() {
    return WithInstallOption(QStringLiteral("NewInstall"), QStringLiteral("m_objOptions is nothing."),
                             [](clsSettings* options) { return options ? options->NewInstall() : QString(); });
}

void clsStateMain::SetNewInstall(const QString& sValue) {
    WithInstallOption(QStringLiteral("NewInstall"), QStringLiteral("m_objOptions is nothing."), [&](clsSettings* options) {
        if (options) options->setNewInstall(sValue);
    });
}

QString clsStateMain::NewInstallDir() {
    return WithInstallOption(QStringLiteral("NewInstallDir"), QStringLiteral("m_objOptions was nothing."),
                             [](clsSettings* options) { return options ? options->NewInstallDir() : QString(); });
}

void clsStateMain::SetNewInstallDir(const QString& sValue) {
    WithInstallOption(QStringLiteral("NewInstallDir"), QStringLiteral("m_objOptions was nothing."), [&](clsSettings* options) {
        if (options) options->setNewInstallDir(sValue);
    });
}

qint16 clsStateMain::GracePeriods() {
    try {
        if (!QFileInfo::exists(CurRelInfoPath())) return -1;
        clsRelInfoXML info;
        info.RetrieveXML(CurRelInfoPath());
        return info.GracePeriods();
    } catch (const rt::Error&) {
        return -1;
    }
}

void clsStateMain::SetGracePeriods(qint16 nValue) {
    try {
        if (!QFileInfo::exists(CurRelInfoPath())) return;
        clsRelInfoXML info;
        info.RetrieveXML(CurRelInfoPath());
        info.setGracePeriods(nValue);
    } catch (const rt::Error&) {
    }
}

void clsStateMain::InitStartupGracePeriods() {
    m_nStartupGracePeriods = NewInstall().isEmpty() ? 0 : GracePeriods();
}

// At the login: a waiting release that the running program has reached is installed, and
// its offer ends; one still later, with no grace logins left, has the release check decide
// whether the login goes on. True when the login waits on that check.
bool clsStateMain::LoginWaitsOnReleaseCheck() {
    const QString waiting = NewInstall();
    if (waiting.isEmpty()) return false;
    if (!bfnVersionIsLater(waiting, modAppTrace::Version())) {
        SetNewInstall(QString());
        SetNewInstallDir(QString());
        return false;
    }
    if (m_nStartupGracePeriods != 0) return false;
    PostRetrieveInitInfo(false);
    PostGetCurRelInfoRequest(true);
    return true;
}

qint16 clsStateMain::AdditionalGracePeriodsRemaining() {
    trace::Procedure proc(QStringLiteral("clsStateMain.AdditionalGracePeriodsRemaining"));
    try {
        if (!m_objOptions) return 0;
        proc.step();
        // A profile that carries no allowance grants the server's count: read as a number, its
        // empty text would fail and take every grace login away after one session.
        const bool granted = !m_objOptions->sfnGetOptionValue(kAdditionalGracePeriodsAllowed).trimmed().isEmpty();
        const qint16 allowed = granted ? m_objOptions->AdditionalGracePeriodsAllowed() : qint16(0);
        const qint16 used = m_objOptions->AdditionalGracePeriodsUsed();
        const qint16 asOfLastLogin = m_objOptions->AdditionalGracePeriodsAsOfLastLogin();
        proc.step();
        if (allowed != asOfLastLogin) {
            // A changed allowance starts afresh.
            m_objOptions->setAdditionalGracePeriodsAsOfLastLogin(allowed);
            m_objOptions->setAdditionalGracePeriodsUsed(0);
            return allowed;
        }
        if (allowed >= 1) return qint16(std::max(0, allowed - used));
        if (allowed < 0) return allowed;
        return m_nStartupGracePeriods;
    } catch (const rt::Error& error) {
        modAppTrace::GlobalErrorsLog(proc.source(), errorText(error, proc.line(), QStringLiteral("AdditionalGracePeriodsRemaining")));
        return 0;
    }
}

bool clsStateMain::ForceReplyOnInstall() {
    trace2(QStringLiteral("clsStateMain.ForceReplyOnInstall"), QStringLiteral("Entering sub"));
    return true;
}

void clsStateMain::HandleCurRelInfoRequest(std::shared_ptr<ReqServer::clsDatabaseRequest>& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleCurRelInfoRequest"));
    bool pingAfter = false;
    // A login that asked for the check goes on only through the ping: any other end gives
    // the login window back, so the user is never left waiting.
    bool pinged = false;
    try {
        trace2(proc.source(), QStringLiteral("Back from request"));
        proc.step();
        if (const QString global = objDatabaseRequest->GlobalErrorMessage(); !global.isEmpty()) {
            modAppTrace::MsgBox(global, kSystemModal);
            pingAfter = followup::boolParameter(objDatabaseRequest->GenericRequests()->GetFirst(DBR_REQUEST_TYPE::DBR_GETCURRELINFO),
                                                QStringLiteral("pingAfterReturn"), false);
            if (pingAfter) ReEnableLoginForm();
            return;
        }
        proc.step();
        const auto generic = followup::take(*objDatabaseRequest, DBR_REQUEST_TYPE::DBR_GETCURRELINFO);
        if (!generic) rt::raise(-1, QStringLiteral("Unable to retrieve generic request object from database request."));
        pingAfter = followup::boolParameter(generic, QStringLiteral("pingAfterReturn"), false);
        proc.step();
        if (followup::errorCount(generic) > 0) {
            if (!NewInstall().isEmpty() && m_nStartupGracePeriods == 0 && pingAfter && ForceReplyOnInstall()) {
                ReEnableLoginForm();
                return;
            }
            const QString error = followup::firstError(generic);
            modAppTrace::GlobalErrorsLog(proc.source(), error,
                                         error.contains(QStringLiteral("No data found"), Qt::CaseInsensitive) ? 5 : 2);
        } else {
            proc.step();
            const QString xml = followup::firstResponse(generic);
            trace2(proc.source(), QStringLiteral("Retrieved the following XML:\r\n") + xml);
            const QString path = CurRelInfoPath();
            const win::DWORD attributes = win::GetFileAttributes(path);
            if (attributes == win::INVALID_FILE_ATTRIBUTES) {
                trace2(proc.source(), QStringLiteral("Error 53 retrieving attr for CurRelInfo: File not found"));
            } else if (attributes & win::FILE_ATTRIBUTE_HIDDEN) {
                trace2(proc.source(), QStringLiteral("CurRelInfo is hidden!"));
                win::SetFileAttributes(path, win::FILE_ATTRIBUTE_NORMAL);
            } else {
                trace2(proc.source(), QStringLiteral("CurRelInfo is not hidden."));
            }
            proc.step();
            trace2(proc.source(), QStringLiteral("Opening ") + path);
            if (!win::replaceFileAtomically(path, (xml + QStringLiteral("\r\n")).toUtf8()))
                rt::raise(75, QStringLiteral("Path/File access error: ") + path);
            proc.step();
            QString current = NewInstall();
            if (!current.isEmpty()) {
                trace2(proc.source(), QStringLiteral("Currently downloaded install: ") + current);
            } else {
                current = modAppTrace::Version();
                trace2(proc.source(), QStringLiteral("No new version currently downloaded.  Current version = ") + current);
            }
            clsRelInfoXML info;
            info.RetrieveXML(path);
            const QString latest = info.majorVersion() + QLatin1Char('.') + info.minorVersion() + QLatin1Char('.') + info.patchNumber();
            trace2(proc.source(), QStringLiteral("Latest version available: ") + latest);
            proc.step();
            if (bfnVersionIsLater(latest, current)) {
                trace2(proc.source(), QStringLiteral("Latest version is more recent than current.  Grace logins: %1").arg(info.GracePeriods()));
                modShutDown::SetGracePeriods(info.GracePeriods());
                if (!pingAfter) {
                    m_bPromptForInstall = true;
                    KickOffNewRelease(info);
                    trace2(proc.source(), QStringLiteral("Kicking off download of latest version"));
                }
            } else if (!NewInstall().isEmpty()) {
                const qint16 remaining = AdditionalGracePeriodsRemaining();
                m_bPromptForInstall = remaining != -2;
                m_sNewReleaseDir = NewInstallDir();
                m_sNewReleaseVersion = NewInstall();
                trace2(proc.source(), QStringLiteral("We've already got the latest version downloaded, nGracePeriodsRemaining = %1").arg(remaining));
                if (remaining < 0) {
                    trace2(proc.source(), QStringLiteral("GracePeriods < 0.  Leave them alone."));
                    modShutDown::SetGracePeriods(remaining);
                    info.setGracePeriods(remaining);
                } else if (remaining == 0) {
                    info.setGracePeriods(0);
                    modShutDown::SetGracePeriods(0);
                    if (pingAfter) {
                        trace2(proc.source(), QStringLiteral("No more grace periods left. Canceling login."));
                        modAppTrace::MsgBox(
                            QStringLiteral("Kestrel | Norvane has downloaded an Quillon MT upgrade to your machine.  If you do not have "
                                           "Administrative privileges on this machine, please ask your transcription manager "
                                           " to contact your IT staff so that they can install this upgrade for you.\r\n\r\n"
                                           "You may no longer log in to Quillon MT until this upgrade has been installed."),
                            0, QStringLiteral("Quillon"));
                        Fire_LoginCanceled();
                        return;
                    }
                } else {
                    info.setGracePeriods(qint16(remaining - 1));
                    m_objOptions->setAdditionalGracePeriodsUsed(qint16(m_objOptions->AdditionalGracePeriodsUsed() + 1));
                    trace2(proc.source(), QStringLiteral("Decremented grace periods to: %1").arg(info.GracePeriods()));
                    modShutDown::SetGracePeriods(remaining);
                }
            } else if (m_objOptions) {
                m_objOptions->ApplyValueToAllLogins(kAdditionalGracePeriodsUsed, QStringLiteral("0"));
            }
        }
        proc.step();
        if (pingAfter) {
            PingServlet(CurrentLocation(), QNC_COMPLETION_ACTION::CA_PINGFROMLOGIN);
            pinged = true;
        }
    } catch (const rt::Error& error) {
        modAppTrace::GlobalErrorsLog(QStringLiteral("clsStateMain.HandleCurRelInfoRequest"),
                                     errorText(error, proc.line(), QStringLiteral("HandleCurRelInfoRequest")), 2, true, true);
        if (pingAfter && !pinged) ReEnableLoginForm();
    }
}

}  // namespace QNMTState
