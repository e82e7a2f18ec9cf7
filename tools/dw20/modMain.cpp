#include "modMain.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/win/KernelObjects.h"
#include "shared/editorutil/modProcessUtils.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/TextFiles.h"
#include "shared/trace/modAppTrace.h"
#include "components/NorvaneDbg/clsDebug.h"
#include "components/NorvaneDbg/modDebugger.h"
#include "editor/crashhandler/clsDocCloseRecorder.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace modMain {

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {

qint64 folderSize(const QString& folder) {
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) total += it.nextFileInfo().size();
    return total;
}

QDateTime created(const QFileInfo& file) {
    const QDateTime birth = file.birthTime();
    return birth.isValid() ? birth : file.lastModified();
}

QString oldestDump(const QString& folder) {
    QFileInfo oldest;
    const QDateTime now = QDateTime::currentDateTime();
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (!file.fileName().toLower().endsWith(QStringLiteral("dmp")) || created(file) >= now) continue;
        if (!oldest.exists() || created(file) < created(oldest)) oldest = file;
    }
    return oldest.exists() ? oldest.filePath() : QString();
}

}  // namespace

bool CrashCommandLine(const QString& commandLine) {
    Procedure proc(QStringLiteral("modMain.CrashCommandLine"));
    return proc.logged([&] {
        const QStringList words = commandLine.trimmed().split(QLatin1Char(' '));
        if (words.size() < 3) rt::raise(rt::err::SubscriptOutOfRange);
        return words[0] == QLatin1String("-x") && words[1] == QLatin1String("-s") && rt::IsNumeric(words[2]);
    });
}

bool UseOurDebugger(const QString& commandLine, const Environment& environment) {
    return environment.editorRunning() && CrashCommandLine(commandLine);
}

QString WinDW20(const QString& programFolder) {
    Procedure proc(QStringLiteral("modMain.WinDW20"));
    return proc.logged([&] { return modAppTrace::textfiles::firstField(programFolder + QStringLiteral("/DW20.txt")); });
}

void CheckNDeleteCrashFiles(const QString& folder) {
    Procedure proc(QStringLiteral("modMain.CheckNDeleteCrashFiles"));
    proc.logged([&] {
        while (folderSize(folder) > kDumpFolderLimit) {
            GlobalTrace(QStringLiteral("modMain.Main"), QStringLiteral("deleting Dump folder exceeding 800 MB"));
            proc.step();
            const QString dump = oldestDump(folder);
            if (dump.isEmpty()) rt::raise(rt::err::FileNotFound, QStringLiteral("No dump to delete in ") + folder);
            GlobalTrace(QStringLiteral("modMain.Main"), QStringLiteral("Deleted dump file: ") + dump);
            proc.step();
            if (!QFile::remove(dump)) rt::raise(rt::err::PermissionDenied, QStringLiteral("Unable to delete ") + dump);
        }
    });
}

int Main(const QString& commandLine, const Environment& environment) {
    Procedure proc(QStringLiteral("modMain.Main"));
    int exitCode = 1;  // until the run has done its part
    bool told = false;
    proc.logged([&] {
        modAppTrace::DefaultInitLogs(QString(), QStringLiteral("QNMTDW20"));
        if (UseOurDebugger(commandLine, environment)) {
            GlobalTrace(proc.source(), QStringLiteral("Attaching debugger"));
            // An id left behind by a word processor that has ended names nothing to dump.
            if (modDebugger::ProcessIDFromProcessName(QStringLiteral("Winword")) == 0) {
                const QString text = QStringLiteral("the word processor recorded in ") + modDebugger::ProcessListIni() +
                                     QStringLiteral(" does not run; nothing was dumped");
                modAppTrace::GlobalErrorsLog(proc.source(), text, 2);
                toolkit::tellFailure(QStringLiteral("QNMTDW20"), text);
                told = true;
                return;
            }
            proc.step();
            NorvaneDbg::clsDebug debug;
            debug.Init(QStringLiteral("QNMTDW20"));
            CheckNDeleteCrashFiles(modDebugger::DumpsFolder());
            debug.TakeHangDumpFromProcess(QStringLiteral("Winword"));
            proc.step();
            QNMTCrashHandler::clsDocCloseRecorder().RecordClose();
            exitCode = 0;
            return;
        }
        const QString ownReporter = WinDW20(environment.programFolder);
        if (ownReporter.isEmpty()) {
            told = true;
            toolkit::tellFailure(QStringLiteral("QNMTDW20"), QStringLiteral("no reporter to hand the line on to: ") + environment.programFolder +
                                                                 QStringLiteral("/DW20.txt names none"));
            return;
        }
        const QString reporter = QLatin1Char('"') + ownReporter + QStringLiteral("\" ") + commandLine;
        GlobalTrace(proc.source(), QStringLiteral("Creating process with this commandline: ") + reporter);
        proc.step();
        // The line is split into an argument list; no command interpreter sees it.
        win::STARTUPINFO startup;
        win::PROCESS_INFORMATION info;
        modProcessUtils::LaunchProcess(reporter, startup, info, true, QString(), false, win::NORMAL_PRIORITY_CLASS);
        win::CloseHandle(info.hThread);
        win::CloseHandle(info.hProcess);
        exitCode = 0;
    });
    if (exitCode != 0 && !told)
        toolkit::tellFailure(QStringLiteral("QNMTDW20"), QStringLiteral("the run stopped on an error; see the errors log"));
    return exitCode;
}

}  // namespace modMain
