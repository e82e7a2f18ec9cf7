/*
 * Downloads an install package over https, checks its length and its SHA-256, and writes a flag
 * file once it is ready to install. DownloadDriver leads: it picks the file names, opens a
 * session, fetches a small text file with the expected length, then fetches the package and passes
 * it to finishDownload. The steps share the Settings of the current trace context, which
 * AssignCommandLineParm or SetDefaults must fill and CheckParameters must accept beforehand. The
 * window is reached through the optional callbacks of View, so a hidden run takes the same path.
 * An rt::Error before the package step goes to the caller; a later one is shown and becomes a
 * false result.
 */
#include "ModDownloader.h"

#include "components/releaseinfo/PackageCheck.h"

#include "platform/http/Request.h"
#include "platform/prompt/BoxesSeen.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Rounding.h"
#include "platform/win/Machine.h"
#include "platform/win/PrivateFiles.h"
#include "shared/clientutil/BuiltInSecrets.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/modUninstall.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <unistd.h>

namespace ModDownloader {

// Settings and callbacks belong to the current trace context, so a caller needs its own context in
// force. Both come back by reference: a change made through one call is seen by the next.
Settings& settings() { return trace::current().module<Settings>(); }
View& view() { return trace::current().module<View>(); }

namespace {

const QString kFlagFile = QStringLiteral("/Download.flg");

void trace(const QString& source, const QString& text) { modAppTrace::GlobalTrace(source, text); }

void logError(const QString& source, const QString& text) { modAppTrace::GlobalErrorsLog(source, text, 2, true, true); }

QString localPath(const QString& fileName) { return settings().localDownloadDir + QLatin1Char('/') + fileName; }

// The address as it may be shown: without any account it carries.
QString shownUrl(const QString& url) {
    QUrl address(url);
    address.setUserInfo(QString());
    return address.toString();
}

// Splits at the first colon, so a password may hold colons itself: user:a:b gives the login user
// and the password a:b. Without a colon the whole text is the login and any earlier password is
// cleared.
void setAccount(const QString& account) {
    const qsizetype colon = account.indexOf(QLatin1Char(':'));
    settings().login = colon < 0 ? account : account.left(colon);
    settings().password = colon < 0 ? QString() : account.mid(colon + 1);
}

// Works once for a file, because it deletes the file after reading it; a second call with the same
// path raises. A file that fails the check is left where it is.
void readAccount(const QString& path) {
    const QFileInfo info(path);
    // One of these bits is enough to refuse the file: mode 0600 passes, 0640 does not.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    if (!info.isFile() || info.ownerId() != ::getuid() || (info.permissions() & others))
        rt::raise(-1, QStringLiteral("The download account file is missing or not the user's alone: ") + path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) rt::raise(-1, QStringLiteral("Unable to read the download account file ") + path);
    // The first line alone counts; trimming drops its line end, which would otherwise become part
    // of the password.
    QByteArray line = file.readLine();
    setAccount(QString::fromUtf8(line).trimmed());
    // Overwrites the raw bytes just read. The decoded account stays in the settings, where GetFile
    // takes it for each request.
    line.fill('\0');
    // The account lives in memory for this download alone, never on in a file.
    file.close();
    QFile::remove(path);
}

}  // namespace


// Stores one parameter, its name matched without regard to case. Values are not judged here;
// CheckParameters does that once all are in. An unknown name is logged without its value and the
// run goes on.
void AssignCommandLineParm(const QString& name, const QString& value) {
    trace::Procedure proc(QStringLiteral("ModDownloader.AssignCommandLineParm"));
    proc.logged([&] {
        const QString key = name.toUpper();
        proc.step();
        if (key == QLatin1String("DOWNLOADURL")) {
            settings().downloadUrl = value;
        } else if (key == QLatin1String("LOCALDOWNLOADDIR")) {
            settings().localDownloadDir = value;
        } else if (key == QLatin1String("ACCOUNTFILE")) {
            settings().accountFile = value;
        } else if (key == QLatin1String("LOGFILE")) {
            auto& logs = trace::current().appTrace();
            logs.detailLogPath = value;
            logs.logFolder = modUninstall::GetPath(value);
            // Replaces the last four characters, meant for the .log ending: Down.log becomes
            // DownSummary.log. The minimum keeps chopped within its range when the value is
            // shorter than four.
            logs.summaryLogPath = value.chopped(qMin<qsizetype>(4, value.size())) + QStringLiteral("Summary.log");
            logs.traceLevel = qint32(TRACE_LEVEL::tlDEBUG);
            logs.componentName = QStringLiteral("NorvaneDownloader");
        } else if (key == QLatin1String("DOWNLOADPATCH")) {
            proc.step();
            settings().downloadPatch = rt::CBool(value);
        } else {
            modAppTrace::GlobalErrorsLog(QStringLiteral("Module1.AssignCommandlineParm"),
                                         QStringLiteral("Unexpected parameter in command line: ") + name, 2, true, true);
        }
    });
}

// Raises on the first setting the download cannot run with. The address is checked before the
// account file is read, so a refused address leaves that file undeleted.
void CheckParameters() {
    trace::Procedure proc(QStringLiteral("ModDownloader.CheckParameters"));
    proc.inner([&] {
        Settings& s = settings();
        proc.step();
        if (s.downloadUrl.isEmpty()) rt::raise(-1, QStringLiteral("No download URL supplied in command line."));
        if (s.localDownloadDir.isEmpty()) rt::raise(-1, QStringLiteral("No local download directory supplied in command line."));
        // The account travels to the HTTP layer alone, and only over an encrypted channel.
        const QUrl address(s.downloadUrl);
        proc.step();
        if (!address.isValid() || address.scheme().toLower() != QLatin1String("https") || !address.userInfo().isEmpty())
            rt::raise(-1, QStringLiteral("The download URL must be an https address without an account: ") + shownUrl(s.downloadUrl));
        proc.step();
        // Without an account file the login and password stay as they are: those from SetDefaults,
        // or empty.
        if (!s.accountFile.isEmpty()) readAccount(s.accountFile);
    });
}

// Turns 7.2.10 into 7_2_10, the form used in the download address and in the local folder's name.
QString sfnVersionString() {
    QString version = modAppTrace::Version().trimmed();
    return version.replace(QLatin1Char('.'), QLatin1Char('_'));
}

// Fills in the settings for a start without a command line. It does not check them, so
// CheckParameters still has to follow.
void SetDefaults() {
    trace::Procedure proc(QStringLiteral("ModDownloader.SetDefaults"));
    proc.inner([&] {
        Settings& s = settings();
        const QString appPath = modAppTrace::AppPath();
        // The version is put straight after the address with no separator: an address ending in
        // /ver becomes /ver7_2_10. A configured address has to end where the version is to begin.
        s.downloadUrl = builtinsecrets::BuiltInSecret(appPath, QString::fromLatin1(kDefaultUrlSetting),
                                                      QStringLiteral("https://download.norvane.com/common/Quillon/ver")) +
                        sfnVersionString();
        setAccount(builtinsecrets::BuiltInSecret(appPath, QString::fromLatin1(kDefaultAccountSetting), QStringLiteral("common")));
        const QString installs = modAppTrace::QuillonAppDataPath() + QStringLiteral("/QuillonInstall");
        s.localDownloadDir = installs + QLatin1Char('/') + sfnVersionString();
        win::makePrivateFolder(installs);
        win::makePrivateFolder(s.localDownloadDir);
        // The folder itself is tested instead of the results of the two calls above. When it could
        // not be made, the package goes to the current directory.
        if (!QFileInfo(s.localDownloadDir).isDir()) s.localDownloadDir = QDir::currentPath();
        // Follows the test above, so that the logs go to the folder finally chosen.
        trace::current().appTrace().logFolder = s.localDownloadDir;
        win::OutputDebugString(QStringLiteral("Download URL = ") + shownUrl(s.downloadUrl));
        win::OutputDebugString(QStringLiteral("Download folder = ") + s.localDownloadDir);
    });
}

void ResetByteCounts() {
    settings().totalBytesToDownload = 0;
    settings().bytesDownloaded = 0;
}

// Package and length file are chosen as a pair. A patch measured against the full installer's
// length would end as a length discrepancy. DownloadDriver calls this first, since both names are
// needed for the requests.
void SetDownloadFiles() {
    trace::Procedure proc(QStringLiteral("ModDownloader.SetDownloadFiles"));
    proc.logged([&] {
        Settings& s = settings();
        s.packageFileName = s.downloadPatch ? QStringLiteral("QNPatch.exe") : QStringLiteral("QNInst.exe");
        s.lengthFileName = s.downloadPatch ? QStringLiteral("plength.txt") : QStringLiteral("length.txt");
    });
}

// The session is stored once it is known to be open; GetFile takes an empty one as a failure to
// start.
void InitInternetSession() {
    auto session = std::make_shared<http::Session>(QStringLiteral("NorvaneDownloader/1.0"));
    if (!session->isOpen()) rt::raise(-1, QStringLiteral("Unable to start internet session."));
    settings().session = std::move(session);
}

// Streams one release file to the download folder in small chunks, replacing any earlier copy, and
// raises on every failure it detects. A partial file may stay behind, but the error keeps it from
// reaching finishDownload, so it gets neither the flag nor the right to be executed.
void GetFile(const QString& fileName, bool showProgress) {
    trace::Procedure proc(QStringLiteral("ModDownloader.GetFile"));
    proc.inner([&] {
        Settings& s = settings();
        const QString local = localPath(fileName);
        // The address may end in a slash or not; the file name is joined with exactly one added
        // where it is missing.
        const QString remote = (s.downloadUrl.endsWith(QLatin1Char('/')) ? s.downloadUrl : s.downloadUrl + QLatin1Char('/')) + fileName;
        QFile::remove(local);
        QFile file(local);
        proc.step();
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            rt::raise(-2, QStringLiteral("Unable to open ") + local + QStringLiteral(" for output."));
        trace(proc.source(), QStringLiteral("Before reading file."));
        try {
            if (!s.session) rt::raise(-1, QStringLiteral("Unable to start internet session."));
            http::Request request(*s.session, http::Request::Method::Get, QUrl(remote));
            request.setCredentials(s.login, s.password);
            request.setHeader("Cache-Control", "no-cache");
            request.setHeader("Pragma", "no-cache");
            proc.step();
            if (!request.send())
                rt::raise(request.failureNumber(), QStringLiteral("Unable to open ") + shownUrl(remote) +
                                                       QStringLiteral(" in order to begin download."));
            // An error page is no release file.
            if (request.status() != 200)
                rt::raise(-1, QStringLiteral("Unable to open ") + shownUrl(remote) + QStringLiteral(" in order to begin download: ") +
                                  QString::number(request.status()) + QLatin1Char(' ') + request.reasonPhrase());
            // Starts again for each file, so the bytes of the length file do not count towards the
            // package's percentage.
            s.bytesDownloaded = 0;
            char buffer[1024];
            for (;;) {
                proc.step();
                // Below zero is a failure, zero is the end of the body, and anything else is the
                // number of bytes received, which may be less than the buffer holds.
                const qint64 read = request.read(buffer, sizeof buffer);
                if (read < 0) rt::raise(request.failureNumber(), request.failureText());
                if (read == 0) break;
                if (file.write(buffer, read) != read)
                    rt::raise(-2, QStringLiteral("Unable to write ") + local + QStringLiteral(": ") + file.errorString());
                s.bytesDownloaded += qint32(read);
                // The caller must want progress, the run must be a watched one, and the total must
                // be known; the last condition also keeps the division below from dividing by
                // zero.
                if (showProgress && s.showProgress && s.totalBytesToDownload >= 1) {
                    // A half goes to the even neighbour: 1 of 200 bytes is 0.5 and gives 0, 3 of
                    // 200 is 1.5 and gives 2.
                    const qint16 percent =
                        qint16(rt::roundHalfEven(double(s.bytesDownloaded) / double(s.totalBytesToDownload) * 100.0));
                    // The window is redrawn when the whole percent rises, not for each chunk:
                    // 20,480,000 bytes take at least 20,000 reads but about 100 redraws.
                    if (percent > s.lastPercentShown) {
                        if (view().showPercent) view().showPercent(percent);
                        s.lastPercentShown = percent;
                    }
                }
            }
            trace(proc.source(), QStringLiteral("After reading file."));
        } catch (const rt::Error& error) {
            // A refused or failed request leaves no empty file behind for a length or package.
            if (file.size() == 0) file.remove();
            file.close();
            trace(proc.source(), QStringLiteral("Leaving sub.  Errnum: %1:\r\n").arg(error.number()) + error.description());
            // Passes the same error on, so the caller still sees its number and description.
            throw;
        }
        // Closing writes out what is still buffered. DownloadDriver measures the file on disk
        // next, and unwritten bytes would look like a short download.
        file.close();
        trace(proc.source(), QStringLiteral("Leaving sub.  No errors."));
    });
}

// Leaves the expected package size in totalBytesToDownload. That figure serves both the percentage
// and the length check, so this has to run before the package is fetched.
void GetTotalBytesToDownload() {
    trace::Procedure proc(QStringLiteral("Module1.GetTotalBytesToDownload"));
    proc.inner([&] {
        Settings& s = settings();
        // No progress for this file: the total that a percentage needs is what it brings.
        GetFile(s.lengthFileName, false);
        QFile file(localPath(s.lengthFileName));
        proc.step();
        if (!file.open(QIODevice::ReadOnly)) rt::raise(53, QStringLiteral("File not found"));
        const QString firstLine = QString::fromUtf8(file.readLine()).trimmed();
        try {
            s.totalBytesToDownload = rt::CLng(firstLine);
        } catch (const rt::Error&) {
            // The first line has already been read, so the file is wound back to put its whole
            // content into the message.
            file.seek(0);
            rt::raise(-1, QStringLiteral("Unexpected content in length.txt: \r\n") + QString::fromUtf8(file.readAll()));
        }
    });
}

namespace {

// A failure of the package step: a box for a run somebody watches; a run started in the
// background where no box can be seen tells it on standard error instead of waiting.
void showFailure(const QString& text, qint32 buttons, const QString& title) {
    if (!settings().showProgress && !prompt::boxesSeen()) return toolkit::tellFailure(QStringLiteral("NorvaneDownloader"), text);
    modAppTrace::MsgBox(text, buttons, title, 3);
}

// Once the whole package is in and verified: the flag, and for a hand-started run the package
// started. A package is verified as it arrives, so one that is not is never offered at the
// exit: one that does not match the hash pinned for it was damaged on its way and goes (the
// next release check downloads it again); one that nothing pins is kept for installing by
// hand. False, with the failure told, for either.
bool finishDownload(const QString& package) {
    Settings& s = settings();
    const QString source = QStringLiteral("ModDownloader.DownloadPatch");
    const QString appFolder = modAppTrace::AppPath();
    if (!packagecheck::Verified(package, appFolder)) {
        // Tells the two ways of failing apart: with a pinned hash the content differs from it,
        // without one there was nothing to compare with. The choice decides the text and whether
        // the file is deleted.
        const bool pinned = !packagecheck::PinnedHash(QFileInfo(package).path(), appFolder).isEmpty();
        const QString text = pinned ? QStringLiteral("The Quillon MT upgrade downloaded to ") + QFileInfo(package).path() +
                                          QStringLiteral(" is damaged: its SHA-256 is not the one the release names.  It was "
                                                         "removed and is downloaded again at the next release check.")
                                    : packagecheck::NotVerifiedText(package, appFolder);
        logError(source, QStringLiteral("The downloaded package ") + package + QStringLiteral(" does not match its pinned SHA-256: it is not offered."));
        if (pinned) QFile::remove(package);
        // The progress window goes before the failure is shown, so that the message stands alone.
        if (view().hide) view().hide();
        showFailure(text, 4096, QStringLiteral("Download Error"));
        return false;
    }
    // The installer starter runs the package as a program of its own, so a whole one is kept
    // executable by its owner; a partial one never is.
    if (!QFile::setPermissions(package, QFile::permissions(package) | QFile::ExeOwner))
        rt::raise(-2, QStringLiteral("Unable to make ") + package + QStringLiteral(" executable."));
    // Written after verification and the execute bit, so that whoever finds the flag finds a
    // package that is whole and can be run. DownloadDriver removed any earlier flag before the
    // package was fetched.
    win::replaceFileAtomically(s.localDownloadDir + kFlagFile, "Finished download\r\n");
    if (view().hide) view().hide();
    // A background run ends here with the flag alone; the lines below start the package for a run
    // somebody watches.
    if (!s.showProgress) return true;
    trace(source, QStringLiteral("sQuillonPathPriorToInstall = ") + modAppTrace::ModulePath());
    const QString logs = modAppTrace::QuillonAppDataPath() + QStringLiteral("/Logs");
    win::makePrivateFolder(logs);
    trace(source, QStringLiteral("Install log = ") + logs + QLatin1Char('/') +
                      QDateTime::currentDateTime().toString(QStringLiteral("MMMdd_hhmm")) + QStringLiteral("_MSI_") +
                      sfnVersionString() + QStringLiteral(".log"));
    trace(source, QStringLiteral("CommandLine = \"") + package + QLatin1Char('"'));
    if (view().startPackage) view().startPackage(package);
    trace(source, QStringLiteral("After shelling to install."));
    return true;
}

}  // namespace

// Works in two parts that treat errors differently. Up to the expected length an error goes to the
// caller; from the package on it is shown here and the result stays false. True means that the
// package passed both checks and the flag was written.
bool DownloadDriver() {
    trace::Procedure proc(QStringLiteral("Module1.DownloadDriver"));
    Settings& s = settings();
    bool complete = false;
    proc.inner([&] {
        SetDownloadFiles();
        s.bytesDownloaded = 0;
        proc.step();
        InitInternetSession();
        proc.step();
        GetTotalBytesToDownload();
        // Removed after the length has arrived and before the package is replaced. When the server
        // cannot be reached, an earlier package and its flag stay together; once GetFile
        // overwrites the package, the old flag would no longer be true.
        QFile::remove(s.localDownloadDir + kFlagFile);
    });
    try {
        if (view().resetProgress) view().resetProgress();
        if (view().appendStatus)
            view().appendStatus(QStringLiteral("Downloading setup files to ") + s.localDownloadDir + QStringLiteral(" ...\r\n\r\n"));
        proc.step();
        GetFile(s.packageFileName, true);
        const QString package = localPath(s.packageFileName);
        // Measured on disk instead of taken from the running count, so it is the stored file that
        // is checked.
        const qint64 received = QFileInfo(package).size();
        proc.step();
        // The length is compared before the hash is worked out. With 20,480,000 bytes expected and
        // 20,479,000 on disk, the run ends with the discrepancy told, no flag, and the file left
        // in place.
        if (received == s.totalBytesToDownload) {
            complete = finishDownload(package);
        } else {
            const QString text = QStringLiteral("Length discrepancy in QNInst.exe: expected %1 but only received %2")
                                     .arg(s.totalBytesToDownload)
                                     .arg(received);
            showFailure(text, 1, QStringLiteral("Download Error"));
            logError(QStringLiteral("ModDownloader.DownloadPatch"), text);
        }
    } catch (const rt::Error& error) {
        // Errors raised in finishDownload arrive here too. The message names the error and the
        // last line recorded by proc, and the function then goes on to release the session.
        showFailure(QStringLiteral("Error %1 occurred at line %2:\r\n").arg(error.number()).arg(proc.line()) + error.description(),
                    4096, QString());
    }
    if (view().appendStatus) view().appendStatus(QStringLiteral("Downloaded QNInst.exe\r\n"));
    // Dropped whether the package step succeeded or not; the next run opens a new session in
    // InitInternetSession.
    s.session.reset();
    return complete;
}

}  // namespace ModDownloader
