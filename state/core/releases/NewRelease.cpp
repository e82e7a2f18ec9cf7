// A newer client release: its download started in the background into Installs/<major_minor_patch>,
// the version comparison, and the clean-up of the installs older than the running version.
#include "state/core/clsStateMain.h"
#include "state/core/downloads/DictationFolder.h"
#include "state/core/StateTrace.h"

#include "platform/runtime/Convert.h"
#include "platform/win/PrivateFiles.h"
#include "shared/clientutil/BuiltInSecrets.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "components/releaseinfo/clsRelInfoXML.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace QNMTState {

namespace {

const QString kKickOffTrace = QStringLiteral("clsStateMain.KickOffNewReleaseDownload");
// The download servers' bases and the production server's account are settings of the
// user's private settings file; no account is shipped.
const QString kTestBaseSetting = QStringLiteral("TestDownloadBaseURL");
const QString kProductionBaseSetting = QStringLiteral("ProductionDownloadBaseURL");
const QString kAccountSetting = QStringLiteral("DownloadAccount");
const QString kShippedTestBase = QStringLiteral("http://playpen.norvane.com/common/");
const QString kShippedProductionBase = QStringLiteral("https://download.norvane.com/common/");
// Beside the release, readable by the user alone: the downloader reads the account there.
const QString kAccountFile = QStringLiteral("DownloadAccount.txt");

struct Version {
    QString major, minor, patch;
};

Version versionParts(const QString& sVersion, const QString& sSeparator) {
    Version parts;
    modQuillonClientUtils::ParseQuillonVersion(sVersion, parts.major, parts.minor, parts.patch, sSeparator);
    return parts;
}

// Whether a is later than b, part by part; a part that has to be compared and is no
// 16-bit number makes it not later.
bool isLater(const Version& a, const Version& b) {
    try {
        for (const auto part : {&Version::major, &Version::minor, &Version::patch}) {
            const qint16 later = rt::CInt(a.*part), earlier = rt::CInt(b.*part);
            if (earlier < later) return true;
            if (earlier != later) return false;
        }
    } catch (const rt::Error&) {
    }
    return false;
}

// Only digits name a release's folder: the parts come from the server.
bool digitsOnly(const Version& v) { return bfnIsDictationID(v.major) && bfnIsDictationID(v.minor) && bfnIsDictationID(v.patch); }

}  // namespace

bool clsStateMain::bfnVersionIsLater(const QString& sVersion1, const QString& sVersion2) {
    trace::Procedure proc(QStringLiteral("clsStateMain.bfnVersionIsLater"));
    return proc.inner([&] {
        return isLater(versionParts(sVersion1, QStringLiteral(".")), versionParts(sVersion2, QStringLiteral(".")));
    });
}

QString clsStateMain::sfnDownloadUrl(const QString& sInstallURL) {
    trace::Procedure proc(QStringLiteral("clsStateMain.sfnDownloadUrl"));
    const auto connection = ConnectionInfo();
    const bool test = connection && connection->Realm().toUpper() == QLatin1String("PLAYURL");
    const QString base = test ? builtinsecrets::BuiltInSecret(m_sAppPath, kTestBaseSetting, kShippedTestBase)
                              : builtinsecrets::BuiltInSecret(m_sAppPath, kProductionBaseSetting, kShippedProductionBase);
    return base + sInstallURL.trimmed();
}

void clsStateMain::KickOffNewRelease(clsRelInfoXML& objRelInfo) {
    trace::Procedure proc(QStringLiteral("clsStateMain.KickOffNewRelease"));
    Version release;
    try {
        proc.step();
        release = {objRelInfo.majorVersion(), objRelInfo.minorVersion(), objRelInfo.patchNumber()};
        if (!digitsOnly(release))
            rt::raise(5, QStringLiteral("The release information names no version of digits: ") + release.major +
                             QLatin1Char('.') + release.minor + QLatin1Char('.') + release.patch);
        m_sNewReleaseDir = m_sInstallsFolder + QLatin1Char('/') + release.major + QLatin1Char('_') + release.minor +
                           QLatin1Char('_') + release.patch;
    } catch (const rt::Error& error) {
        modAppTrace::GlobalErrorsLog(QStringLiteral("clsStateMain.KickOffNewRelease"),
                                     QStringLiteral("Error %1: ").arg(error.number()) + error.description() +
                                         QStringLiteral("\r\nat line %1 in QNMTStateExe.clsStateMain.KickOffNewRelease.").arg(proc.line()),
                                     2);
        return;
    }
    // From here a failing step is passed over.
    win::makePrivateFolder(m_sNewReleaseDir);
    m_sNewReleaseVersion = release.major + QLatin1Char('.') + release.minor + QLatin1Char('.') + release.patch;
    const QString copy = m_sNewReleaseDir + QStringLiteral("/CurRelInfo.xml");
    QFile::remove(copy);
    QFile::copy(m_sAppPath + QStringLiteral("/CurRelInfo.xml"), copy);
    QString url;
    try {
        url = sfnDownloadUrl(objRelInfo.InstallURL());
    } catch (const rt::Error& error) {
        trace2(kKickOffTrace, QStringLiteral("Error parsing the download string. Returning an empty string."));
        modAppTrace::GlobalErrorsLog(QStringLiteral("clsStateMain.sfnDownloadUrl"), proc.topLevelText(error));
    }
    // The account never goes on the command line: it waits in a file of the user's own.
    QUrl address(url);
    QString account = address.userInfo().isEmpty()
                                ? builtinsecrets::BuiltInSecret(m_sAppPath, kAccountSetting, QString())
                                : address.userInfo(QUrl::FullyDecoded);
    address.setUserInfo(QString());
    const QString shownURL = address.toString();
    trace2(kKickOffTrace, QStringLiteral("url for downloading next release is: ") + shownURL);
    if (shownURL.trimmed().isEmpty() || !address.isValid()) {
        modAppTrace::GlobalErrorsLog(kKickOffTrace, QStringLiteral("No download address for release ") + m_sNewReleaseVersion +
                                                        QStringLiteral(": the downloader is not started."));
        http::MaskedSecret::wipe(account);
        return;
    }
    QStringList arguments{QStringLiteral("DOWNLOADPATCH=TRUE"), QStringLiteral("DownloadURL=") + shownURL,
                          QStringLiteral("LocalDownloadDir=") + m_sNewReleaseDir, QStringLiteral("LogFile=") + m_sDetailLogPath};
    const QString accountFile = m_sNewReleaseDir + QLatin1Char('/') + kAccountFile;
    QByteArray accountBytes = account.toUtf8();
    if (!account.isEmpty() && win::replaceFileAtomically(accountFile, accountBytes))
        arguments << QStringLiteral("AccountFile=") + accountFile;
    // The account's password is the downloader's alone from here.
    http::MaskedSecret::wipe(accountBytes);
    http::MaskedSecret::wipe(account);
    trace2(kKickOffTrace, QStringLiteral("About to execute: ") + modAppTrace::ModulePath() +
                              QStringLiteral("/NorvaneDownloader ") + arguments.join(QLatin1Char(' ')));
    if (m_parts.operations.StartReleaseDownloader) m_parts.operations.StartReleaseDownloader(arguments);
    else trace2(kKickOffTrace, QStringLiteral("No downloader is installed: the release is not downloaded."));
}

void clsStateMain::CleanupOldInstalls() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.CleanupOldInstalls"));
    proc.logged([&] {
        const Version running = versionParts(modAppTrace::Version(), QStringLiteral("."));
        CheckInstalls(m_sAppPath + QStringLiteral("/QuillonInstall"), running.major, running.minor, running.patch);
        CheckInstalls(m_sInstallsFolder, running.major, running.minor, running.patch);
    });
}

void clsStateMain::CheckInstalls(const QString& sFolder, const QString& sMajor, const QString& sMinor, const QString& sPatch) {
    trace::Procedure proc(QStringLiteral("clsStateMain.CheckInstalls"));
    const Version running{sMajor, sMinor, sPatch};
    for (const QString& name : QDir(sFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        if (!isLater(running, versionParts(name, QStringLiteral("_")))) continue;
        trace2(proc.source(), QStringLiteral("Deleting install from ") + sFolder + QLatin1Char('/') + name);
        // Its files, then the folder; one that still holds folders stays.
        QDir install(sFolder + QLatin1Char('/') + name);
        for (const QString& file : install.entryList(QDir::Files | QDir::Hidden | QDir::System)) install.remove(file);
        QDir(sFolder).rmdir(name);
    }
}

}  // namespace QNMTState
