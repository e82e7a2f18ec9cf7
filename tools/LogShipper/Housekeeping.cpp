/*
 * Tidies the log folder around an upload and hands crash dumps to a separate program. Installer
 * logs are registered for upload and moved in, while logs listed as uploaded, logs past the age
 * limit and two fixed files are deleted. The dump upload reads the local options anew, builds the
 * argument list from them and the launch settings, and blocks until the program ends. Clean-up
 * steps work on the application folder the caller passes, but the local options are looked up
 * under the folder modAppTrace gives.
 */
#include "Housekeeping.h"

#include "LaunchSettings.h"
#include "SafeErase.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/toolkit/clsDirectory.h"
#include "shared/toolkit/clsUploadParams.h"
#include "shared/toolkit/modDirectory.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace logshipper {
namespace {
const QString kCrLf = QStringLiteral("\r\n");
QString logFolder(const QString& appPath) { return appPath + QStringLiteral("/Logs"); }
}  // namespace

// Kept behind a pointer so that the header needs only forward declarations of the XML types.
// Without an options file the node stays as default-made, which GetOptionValue tests for.
struct clsLocalSettings::Data {
    clsXMLDocument document;
    xml::Node options;
};

// A missing file is only traced here; it shows as an error when an option is first asked for.
clsLocalSettings::clsLocalSettings() : m_data(new Data) {
    trace::Procedure proc("clsLocalSettings.InitLocalOptions");
    proc.logged([&] {
        const QString path = modAppTrace::AppPath() + QStringLiteral("/LocalOptions.xml");
        if (QFileInfo::exists(path)) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Found local XML file.") + path);
            proc.step();
            m_data->document.ReadConfigFileToObject(path);
            m_data->options = m_data->document.RetrieveNode(QStringLiteral("InfoResponse/Options"));
        } else {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Didn't find local XML file. ") + path);
        }
    });
}

clsLocalSettings::~clsLocalSettings() { delete m_data; }

// Three cases differ: with no option tree the error is logged and the answer is empty, an option
// the tree lacks raises ObjectNotSet, and an option without a value element answers empty.
QString clsLocalSettings::GetOptionValue(qint32 lOptionID) const {
    trace::Procedure proc("clsLocalSettings.GetOptionValue");
    return proc.logged([&] {
        if (!m_data->options) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to get option because localsettings uninitialized."));
            return QString();
        }
        // For option 58 the query is "option[optionID=58]", relative to the Options node.
        const xml::Node option =
            m_data->options.selectSingleNode(QStringLiteral("option[optionID=") + QString::number(lOptionID) + QLatin1Char(']'));
        proc.step();
        if (!option) rt::raise(rt::err::ObjectNotSet);
        const xml::Node value = option.selectSingleNode(QStringLiteral("value"));
        return value ? value.text() : QString();
    });
}

QString clsLocalSettings::Login() const { return GetOptionValue(1); }
QString clsLocalSettings::Institution() const { return GetOptionValue(58); }

// Takes one path per line from EraseLog.lst. A list that cannot be opened raises, but a path that
// cannot be erased is only traced, so the remaining lines still get their turn.
void EraseUploadedLogs(const QString& appPath) {
    trace::Procedure proc("frmLaunch.EraseUploadedLogs");
    proc.logged([&] {
        QFile list(appPath + QStringLiteral("/EraseLog.lst"));
        proc.step();
        if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) rt::raise(rt::err::FileNotFound, list.errorString());
        while (!list.atEnd()) {
            const QString line = QString::fromUtf8(list.readLine()).trimmed();
            if (line.isEmpty()) continue;
            QString reason;
            if (sfnEraseInsideAppFolder(line, &reason))
                modAppTrace::GlobalSummaryLog(proc.source(), QStringLiteral("Erased ") + line);
            else
                modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Error ") + QString::number(rt::err::PathFileAccessError) +
                                                            QStringLiteral(" while erasing ") + line + kCrLf +
                                                            QLatin1Char('\t') + reason);
        }
        // The list goes once every line has been tried, including those that failed, so a later
        // run does not go through the same entries again.
        list.close();
        list.remove();
    });
}

// The limit itself is still kept: a log last changed on 1 March stays on 29 March (28 days) and
// goes on 30 March (29 days). Only *.log files directly in the folder are looked at.
void DestroyOldLogs(const QString& appPath) {
    trace::Procedure proc("frmLaunch.DestroyOldLogs");
    proc.logged([&] {
        const QDateTime now = rt::now();
        for (const QFileInfo& file : QDir(logFolder(appPath)).entryInfoList({QStringLiteral("*.log")}, QDir::Files)) {
            // The runtime's day difference counts the date changes between the two.
            if (rt::DateDiff(QStringLiteral("d"), file.lastModified(), now) <= kOldLogDays) continue;
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Erasing ") + file.fileName());
            QFile old(file.filePath());
            proc.step();
            // The first file that cannot be removed ends the loop through the raise; the files
            // after it are not reached in this call.
            if (!old.remove()) rt::raise(rt::err::PermissionDenied, old.errorString());
        }
    });
}

// The results are ignored, as these files will often not exist and remove() then just returns
// false.
void DestroyObsoleteFiles(const QString& appPath) {
    QFile::remove(logFolder(appPath) + QStringLiteral("/ErrorDetails.tab"));
    QFile::remove(logFolder(appPath) + QStringLiteral("/DictationDetails.tab"));
}

// Does nothing when the installer log folder is unnamed or absent.
void GetMSILogs(const QString& appPath, toolkit::clsUploadParams& objUploadParams) {
    trace::Procedure proc("frmLaunch.GetMSILogs");
    proc.logged([&] {
        const QString folder = modDirectory::sfnDefaultMSILogPath(appPath, QStringLiteral("frmLaunch.sfnSystemDir"));
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
        proc.step();
        // The names must be read before the move empties the folder. Each is registered under the
        // path it will have afterwards: "setup.log" becomes appPath + "/Logs/setup.log".
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name))
            objUploadParams.AddUploadFile(logFolder(appPath) + QLatin1Char('/') + name, false);
        modDirectory::MoveDirectoryFiles(folder, logFolder(appPath), QStringLiteral("*.*"), false);
        // rmdir removes only an empty folder, so a file the move left behind keeps it in place.
        QDir().rmdir(folder);
    });
}

// With secure unset "host:8080" becomes "host"; with it set "host:8443" is kept whole. The pattern
// is anchored at the end, and the removal works on a copy, leaving the settings as they were.
QString sfnDumpHost(const LaunchSettings& settings) {
    if (settings.secure) return settings.url;
    static const QRegularExpression plainPort(QStringLiteral(":\\d+$"));
    return QString(settings.url).remove(plainPort);
}

// User and Institution come from the local options file, Login from the launch settings, so the
// two names can differ. Each entry is one argument of its own, so a value with spaces needs no
// quoting.
QStringList sarrfnDiagnosticsArguments(const LaunchSettings& settings, const QString& detailLog,
                                       const clsLocalSettings& local) {
    return {QStringLiteral("Log=") + detailLog,
            QStringLiteral("User=") + local.Login(),
            QStringLiteral("Institution=") + local.Institution(),
            QStringLiteral("Login=") + settings.currentLogin,
            QStringLiteral("URL=") + sfnDumpHost(settings),
            QStringLiteral("ServletAddress=") + settings.servletAddress};
}

// The failure text lives outside the logged block so that it can be both logged there and returned
// to the caller.
QString UploadDumps(const LaunchSettings& settings, const QString& detailLog) {
    trace::Procedure proc("frmLaunch.UploadDumps");
    QString failure;
    proc.logged([&] {
        const clsLocalSettings local;
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Calling QuillonDiagnostics"));
        const QString program = modAppTrace::ProgramFile(modAppTrace::ModulePath(), QStringLiteral("QuillonDiagnostics"));
        const QStringList arguments = sarrfnDiagnosticsArguments(settings, detailLog, local);
        // The joined text is for the trace only; the process gets the list itself. The password is
        // not in the list, so it does not reach the trace here.
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Command Line = \"") + program + QStringLiteral("\" ") +
                                                    arguments.join(QLatin1Char(' ')));
        QProcess diagnostics;
        diagnostics.setProgram(program);
        diagnostics.setArguments(arguments);
        diagnostics.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        diagnostics.setStandardOutputFile(QProcess::nullDevice());
        diagnostics.start();
        if (!diagnostics.waitForStarted()) {
            failure = QStringLiteral("Unable to start ") + program + QStringLiteral(": ") + diagnostics.errorString();
        } else {
            // Closing the channel after the write gives the program an end of input, so a reader
            // that reads to the end does not wait forever. Data still buffered is sent before the
            // channel closes.
            diagnostics.write(settings.currentPassword.toUtf8());
            diagnostics.closeWriteChannel();
            // -1 means no time limit: the call lasts as long as the program does.
            diagnostics.waitForFinished(-1);
            // The exit status is tested as well because the exit code is valid only after a normal
            // exit.
            if (diagnostics.exitStatus() != QProcess::NormalExit || diagnostics.exitCode() != 0)
                failure = QStringLiteral("QuillonDiagnostics did not upload every dump (exit code %1); what it did not send "
                                         "stays in ")
                              .arg(diagnostics.exitCode()) +
                          modAppTrace::AppPath() + QStringLiteral("/Dumps for the next end");
        }
        if (!failure.isEmpty()) modAppTrace::GlobalErrorsLog(proc.source(), failure, 2);
    });
    return failure;
}

}  // namespace logshipper
