/*
 * Converts upload records by session, where a session is known by the first ten characters of a
 * record's file name. Form_Load first calls InitializeLogs, which chooses the folder of old
 * records and sets the trace paths, and LoopThroughINIFiles then depends on both. For each session
 * the loop converts one record, and only afterwards deletes the session's files other than logs.
 * The flag file is written when the loop has finished, also when there was nothing to convert.
 */
#include "frmLogSchemeShift.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "platform/win/IniFiles.h"
#include "platform/win/PrivateFiles.h"
#include "shared/toolkit/clsDirectory.h"
#include "shared/toolkit/clsUploadParams.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace logschemeshift {
namespace {
// Cuts "Mar07_1405.ini" and "Mar07_1405b.ini" to the same root, "Mar07_1405", which makes them
// records of one session.
constexpr qsizetype kLogRootLength = 10;
const QString kDefaultPublicSiteHost = QStringLiteral("www.norvane.com");

// Returns a reference, so the assignments in InitializeLogs change the state of the current trace
// context itself.
modAppTrace::ModuleState& traceState() { return trace::current().appTrace(); }
}  // namespace

frmLogSchemeShift::frmLogSchemeShift(QString programFolder) : m_programFolder(std::move(programFolder)) {}

void frmLogSchemeShift::Form_Load(const QString& commandLine) {
    trace::Procedure proc("frmLogSchemeShift.Form_Load");
    proc.logged([&] {
        InitializeLogs(commandLine.trimmed());
        LoopThroughINIFiles();
    });
}

void frmLogSchemeShift::InitializeLogs(const QString& logName) {
    trace::Procedure proc("frmLogSchemeShift.InitializeLogs");
    proc.logged([&] {
        // The converter's own logs and the parameter files it writes go to the application
        // folder, where the log uploader reads them; the old records stay where the older
        // release left them, and the files they list are uploaded from there.
        const QString ownLogs = modAppTrace::AppPath() + QStringLiteral("/Logs");
        // Made before the choice below, which may fall back to this folder.
        win::makePrivateFolder(ownLogs);
        const QDir program(m_programFolder);
        // A file of the older release beside the converter decides the place. Only files count, so
        // a folder with such a name does not.
        if (!program.entryList({QStringLiteral("QuillonClientMain*")}, QDir::Files).isEmpty()) {
            m_logsFolder = program.filePath(QStringLiteral("Logs"));
        } else {
            // The older release's own place: the root of the program's file system.
            m_logsFolder = QDir::rootPath() + QStringLiteral("Quillon/QuillonClientMain/Logs");
            // Without the older release's folder the loop lists the converter's own, which exists
            // by now.
            if (!QFileInfo(m_logsFolder).isDir()) m_logsFolder = ownLogs;
        }
        auto& s = traceState();
        s.logFolder = ownLogs;
        s.detailLogPath = ownLogs + QLatin1Char('/') + logName + QStringLiteral(".log");
        s.summaryLogPath = ownLogs + QLatin1Char('/') + logName + QStringLiteral("Summary.log");
        // absolutePath() drops the last part of the path: for "app/Logs" it gives "app", so Errors
        // lies beside Logs and not inside it.
        s.errorsFolder = QFileInfo(ownLogs).absolutePath() + QStringLiteral("/Errors");
        s.errorsLogPath = *s.errorsFolder + QLatin1Char('/') + logName + QStringLiteral("Errors.log");
        QDir().mkpath(*s.errorsFolder);
        s.componentName = QStringLiteral("LogSchemeShift");
        s.appName = QStringLiteral("Quillon");
    });
}

QStringList frmLogSchemeShift::CreateIniFileList() const {
    // Sorting brings the records of one root next to each other, which the loop needs because it
    // remembers just the previous root. The list is complete before the loop starts deleting
    // files.
    return QDir(m_logsFolder).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

void frmLogSchemeShift::RemoveOldFiles(const QString& root) const {
    for (const QFileInfo& file : QDir(m_logsFolder).entryInfoList(QDir::Files)) {
        // Matching by prefix takes the converted record as well as its siblings: for "Mar07_1405"
        // that includes "Mar07_1405b.ini" and "Mar07_1405.tmp".
        if (!file.fileName().startsWith(root, Qt::CaseInsensitive)) continue;
        // The root's logs stay: the parameter file lists them for upload.
        if (file.fileName().endsWith(QStringLiteral(".log"), Qt::CaseInsensitive)) continue;
        QFile::remove(file.filePath());
    }
}

void frmLogSchemeShift::LoopThroughINIFiles() {
    trace::Procedure proc("frmLogSchemeShift.LoopThroughINIFiles");
    proc.logged([&] {
        QString previousRoot;
        for (const QString& name : CreateIniFileList()) {
            // Session statistics such as "Session.ini" are no upload records; skipped here, they
            // are neither converted nor removed.
            if (name.left(3).compare(QStringLiteral("Ses"), Qt::CaseInsensitive) == 0) continue;
            const QString root = name.left(kLogRootLength);
            // Only the first record of a root is converted. The others are still in the list but
            // already deleted by RemoveOldFiles, so trying to convert them would fail on opening.
            if (root == previousRoot) continue;
            previousRoot = root;
            // Conversion has to come first, because it reads the record that the next call
            // deletes.
            ConvertINIToXML(name, m_logsFolder);
            RemoveOldFiles(root);
        }
        // The flag is the user's record of the run: in the application folder, which is the
        // user's, not in the installation's folder, which may be another user's or read-only.
        QSaveFile flag(modAppTrace::AppPath() + QLatin1Char('/') + QLatin1String(kFlagFile));
        proc.step();
        // QSaveFile writes to a temporary file and replaces the target at commit(), so an earlier
        // run's flag stays whole if this write fails.
        if (!flag.open(QIODevice::WriteOnly)) rt::raise(rt::err::PathFileAccessError, flag.errorString());
        flag.write((rt::CStr(rt::now()) + QStringLiteral("\r\n")).toUtf8());
        if (!flag.commit()) rt::raise(rt::err::DeviceIOError, flag.errorString());
    });
}

QString frmLogSchemeShift::sfnPublicSiteHost() const {
    QString value;
    // The default is returned when the settings file or the entry is absent, so the converter also
    // works without a settings file.
    win::GetPrivateProfileString(QStringLiteral("Settings"), QStringLiteral("PublicSiteHost"), kDefaultPublicSiteHost, value,
                                 256, m_programFolder + QLatin1Char('/') + QLatin1String(kSettingsFile));
    return value;
}

void frmLogSchemeShift::ConvertINIToXML(const QString& fileName, const QString& logsFolder) {
    trace::Procedure proc("frmLogSchemeShift.ConvertINIToXML");
    proc.logged([&] {
        const QString root = fileName.left(kLogRootLength);
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Converting ") + logsFolder + QLatin1Char('/') + fileName,
                                 TRACE_LEVEL::tlNORMALLOG);
        QFile record(logsFolder + QLatin1Char('/') + fileName);
        proc.step();
        if (!record.open(QIODevice::ReadOnly | QIODevice::Text)) rt::raise(rt::err::FileNotFound, record.errorString());
        toolkit::clsUploadParams params;
        proc.step();
        // The root names the parameter file, so it has to be set before the values and log names
        // are added.
        params.Init(root);
        using Setter = void (toolkit::clsUploadParams::*)(const QString&);
        const Setter setters[] = {&toolkit::clsUploadParams::SetMachineID, &toolkit::clsUploadParams::SetLogin,
                                  &toolkit::clsUploadParams::SetInstitution, &toolkit::clsUploadParams::SetRealm};
        // Stops after four lines or at the end of the record. A two-line record sets machine and
        // login and leaves the other two uncalled; a fifth line is ignored.
        for (qint16 line = 0; line < 4 && !record.atEnd(); ++line)
            (params.*setters[line])(QString::fromUtf8(record.readLine()).trimmed());
        record.close();
        params.SetURL(sfnPublicSiteHost());
        toolkit::clsDirectory listing;
        // The pattern finds "Mar07_1405.log" and "Mar07_1405Summary.log" alike. Names come back
        // without their folder, which is put in front again below, and an empty name ends the
        // listing.
        listing.Dir(logsFolder + QLatin1Char('/') + root + QStringLiteral("*.log"));
        for (QString log = listing.FirstFile(); !log.isEmpty(); log = listing.NextFile())
            params.AddUploadFile(logsFolder + QLatin1Char('/') + log, false);
    });
}

}  // namespace logschemeshift
