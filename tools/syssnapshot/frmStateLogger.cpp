#include "frmStateLogger.h"

#include "SystemListings.h"

#include "platform/prompt/Prompt.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/modDirectory.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/OwnFolders.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>

using trace::Procedure;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kSource = QStringLiteral("frmStateLogger.LogSystemState");

void box(const QString& text) {
    modAppTrace::MsgBox(text, prompt::style::OKOnly | prompt::style::SystemModal, QString(), 3);
}

}  // namespace

namespace modSysSnapshot {

void AssignCommandLineParm(const QString& name, const QString& value) {
    auto& trace = trace::current().appTrace();
    State& state = trace::current().module<State>();
    const QString key = name.toUpper();
    if (key == QLatin1String("LOGDIR")) trace.logFolder = value;
    else if (key == QLatin1String("APPDIR")) trace.appPath = value;
    else if (key == QLatin1String("DETAILLOG")) trace.detailLogPath = value;
    else if (key == QLatin1String("SUMMARYLOG")) trace.summaryLogPath = value;
    else if (key == QLatin1String("TRACELEVEL")) trace.traceLevel = rt::CInt(value);
    else if (key == QLatin1String("LISTDLLS")) state.listDlls = true;
    else if (key == QLatin1String("WORDPID")) state.wordPid = value;
    else {
        const QString text = QStringLiteral("Unexpected paramater passed to SysSnapshot: ") + name;
        box(text);
        toolkit::tellFailure(QStringLiteral("SysSnapshot"), text);
        state.badArguments = true;
    }
}

bool bfnListDlls() { return trace::current().module<State>().listDlls; }
QString sfnWordPID() { return trace::current().module<State>().wordPid; }

}  // namespace modSysSnapshot

frmStateLogger::frmStateLogger(trace::Context& component) : m_component(component) {}

int frmStateLogger::Form_Load(const QString& commandLine) {
    Procedure proc(m_component, "frmStateLogger.Form_Load");
    int exitCode = 0;
    const auto refuse = [&](const QString& text) {
        box(text);
        toolkit::tellFailure(QStringLiteral("SysSnapshot"), QString(text).replace(kCrLf, QStringLiteral(" ")).trimmed());
        exitCode = 2;
    };
    proc.logged([&] {
        proc.step();
        m_component.appTrace().traceLevel = 3;
        // The snapshot belongs in the detail log it is given, not in the session's tracer.
        m_component.appTrace().detailLogOnly = true;
        if (commandLine.trimmed().isEmpty()) return refuse(QStringLiteral("No commandline passed to SysSnapshot"));
        // A TRACELEVEL that is no number stops the parsing there; the error is logged.
        Procedure parse("frmStateLogger.ParseCommandLine");
        parse.logged([&] { modParseUtils::ParseCommandLine(commandLine, modSysSnapshot::AssignCommandLineParm); });
        if (m_component.module<modSysSnapshot::State>().badArguments) exitCode = 2;
        QString message;
        if (!bfnParametersValid(message)) return refuse(message);
        proc.step();
        const QString app = *m_component.appTrace().appPath;
        m_scratchPath = app + QStringLiteral("/SystemLogger.log");
        QFile::remove(m_scratchPath);
        m_downloadFolder = app + QStringLiteral("/Downloads");
        LogSystemState();
    });
    return exitCode;
}

bool frmStateLogger::bfnParametersValid(QString& message) const {
    const auto& s = m_component.appTrace();
    message.clear();
    if (!s.appPath || s.appPath->isEmpty()) message += QStringLiteral("gsAppPath not initialized.");
    if (s.logFolder.isEmpty()) message += kCrLf + QStringLiteral("gsLogFilePath not initialized.");
    if (s.detailLogPath.isEmpty()) message += kCrLf + QStringLiteral("gsGlobalLog not initialized.");
    if (s.summaryLogPath.isEmpty()) message += kCrLf + QStringLiteral("gsGlobalSummaryLog not initialized.");
    return message.isEmpty();
}

void frmStateLogger::snapshotTrace(const QString& text) {
    modAppTrace::GlobalTrace(QString(), text, TRACE_LEVEL::tlNORMALLOG, false);
}

void frmStateLogger::LogSystemState() {
    Procedure proc("frmStateLogger.LogSystemState");
    proc.logged([&] {
        proc.step();
        auto& s = m_component.appTrace();
        const QString detailLog = s.detailLogPath;
        s.detailLogPath = m_scratchPath;
        snapshotTrace(QString());
        snapshotTrace(QStringLiteral("********* System State **********"));
        LogDirs();
        snapshotTrace(QString());
        try {
            CallLogProcesses();
        } catch (const rt::Error& error) {
            modAppTrace::GlobalErrorsLog(kSource, QStringLiteral("Error ") + QString::number(error.number()) +
                                                      QStringLiteral(" during call to LogProcesses: ") + error.description());
        }
        s.detailLogPath = detailLog;
        AppendSystemStateInfo();
        if (!modSysSnapshot::bfnListDlls()) return;
        proc.step();
        const QString wordPid = modSysSnapshot::sfnWordPID();
        modAppTrace::GlobalTrace(kSource, (wordPid.isEmpty() ? QStringLiteral("******* DLLs Loaded Throughout System ***********")
                                                             : QStringLiteral("******* DLLs Loaded with Microsoft Word ***********")) +
                                              kCrLf);
        std::optional<quint32> pid;
        if (!wordPid.isEmpty()) pid = quint32(rt::CLng(wordPid));
        QFile scratch(m_scratchPath);
        if (scratch.open(QIODevice::WriteOnly | QIODevice::Truncate)) scratch.write(syssnapshot::ListDlls(pid).toUtf8());
        scratch.close();
        AppendSystemStateInfo();
        if (!wordPid.isEmpty()) return;
        proc.step();
        const std::pair<win::HKEY, const char*> hives[] = {{win::HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},
                                                           {win::HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
                                                           {win::HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"}};
        const char* const suffixes[] = {"_HKCR.log", "_HKCU.log", "_HKLM.log"};
        for (int i = 0; i < 3; ++i) {
            const QString name = QLatin1String(hives[i].second);
            modAppTrace::GlobalErrorsLog(kSource, QStringLiteral("Dumping ") + name + QStringLiteral(" Registry Hive"), 5);
            const QString file = rt::Replace(detailLog, QStringLiteral(".log"), QLatin1String(suffixes[i]), 1, -1, rt::Compare::Text);
            syssnapshot::ExportHive(hives[i].first, name, file);
        }
    });
}

void frmStateLogger::LogDirs() {
    Procedure proc("frmStateLogger.LogDirs");
    proc.topLevel([&] {
        proc.step();
        const QString tail = QStringLiteral("  *************");
        const std::pair<const char*, QString> folders[] = {
            {"********* Contents of Quillon Install Directory: ", modAppTrace::ModulePath()},
            {"********* Contents of Quillon Root Application Path Directory: ", modAppTrace::AppPath()},
            {"********* Contents of Quillon Download Directory: ", m_downloadFolder}};
        for (const auto& [heading, folder] : folders) {
            snapshotTrace(QString());
            snapshotTrace(QLatin1String(heading) + folder + tail);
            modDirectory::LogDirectoryContents(folder);
        }
    });
}

void frmStateLogger::CallLogProcesses() {
    snapshotTrace(QString());
    snapshotTrace(QStringLiteral("********* Active Processes at beginning of initialization *************"));
    syssnapshot::LogProcesses(m_component.appTrace().detailLogPath, modAppTrace::ProgramFolder() + QStringLiteral("/Winword.cnt"));
    snapshotTrace(QString());
}

void frmStateLogger::AppendSystemStateInfo() {
    Procedure proc("frmStateLogger.AppendSystemStateInfo");
    proc.logged([&] {
        proc.step();
        QFile scratch(m_scratchPath);
        if (!scratch.open(QIODevice::ReadOnly)) rt::raise(53, QStringLiteral("File not found: ") + m_scratchPath);
        const QString content = QString::fromUtf8(scratch.readAll());
        scratch.close();
        snapshotTrace(content);
        QFile::remove(m_scratchPath);
    });
}
