// The diagnostics switches of the user's profile: the system-state log started after each
// login (listing the loaded modules once when a list option asks), the mini-dump level,
// the platform's dump capability and the forced-crash test entry.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "shared/trace/Procedure.h"
#include "state/settings/clsSettings.h"
#include "components/platforminfo/clsPlatformInfo.h"

#include <QCoreApplication>

namespace QNMTState {

void clsStateMain::LogSystemState() {
    const QString source = QStringLiteral("clsStateMain.LogSystemState");
    trace2(source, QStringLiteral("Before WinExec"));
    const auto& log = m_context->appTrace();
    // Each pair is one argument, so a folder with blanks needs no quotes.
    QStringList arguments{QStringLiteral("AppDir=") + m_sAppPath, QStringLiteral("LogDir=") + m_sLogsFolder,
                          QStringLiteral("DetailLog=") + m_sDetailLogPath, QStringLiteral("SummaryLog=") + m_sSummaryLogPath,
                          QStringLiteral("TraceLevel=%1").arg(log.traceLevel)};
    const auto switchOff = [&](void (clsSettings::*let)(bool)) {
        (m_objOptions.get()->*let)(false);
        PostSendOptions(false);  // the property's own sending of the changed option
        PostSendOptions(false);
    };
    if (m_objOptions && m_objOptions->ListAllDlls()) {
        arguments << QStringLiteral("LISTDLLS=TRUE");
        switchOff(&clsSettings::setListAllDlls);
    } else if (m_objOptions && m_objOptions->ListWordDlls()) {
        // The word processor runs inside this process, so its modules are this process's.
        arguments << QStringLiteral("LISTDLLS=TRUE") << QStringLiteral("WORDPID=%1").arg(QCoreApplication::applicationPid());
        switchOff(&clsSettings::setListWordDlls);
    }
    trace2(source, QStringLiteral("Starting ") + modAppTrace::ProgramFile(modAppTrace::ModulePath(), QStringLiteral("SysSnapshot")) +
                       QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
    if (m_parts.operations.StartSystemStateLogger) m_parts.operations.StartSystemStateLogger(arguments);
    else trace2(source, QStringLiteral("No system-state logger is installed: the system state is not logged."));
    trace2(source, QStringLiteral("Returning from WinExec"));
}

qint32 clsStateMain::MiniDumpLevel() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.MiniDumpLevel"));
    return proc.logged([&] { return m_objOptions ? m_objOptions->MiniDumpLevel() : 0; });
}

bool clsStateMain::OSSupportsCrashDumps() {
    if (!m_objOSInfo) {
        trace::ContextScope scope(*m_context);
        modAppTrace::GlobalErrorsLog(QStringLiteral("clsStateMain.OSSupportsCrashDumps"), QStringLiteral("m_objOSInfo not initialized."), 2);
        return false;
    }
    return m_objOSInfo->MiniDumpsEnabled();
}

void clsStateMain::DoForceCrash() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.DoForceCrash"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Before crash"));
        trace2(proc.source(), QStringLiteral("After crash"));
    });
}

QString clsStateMain::OSName() { return m_objOSInfo ? m_objOSInfo->OSName() : QString(); }

}  // namespace QNMTState
