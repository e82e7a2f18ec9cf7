// Every program of the system asked for its usage: the usage on standard output, code 0,
// an end within five seconds, and nothing started (no application folder made).
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Each program with a switch its usage must name.
const std::pair<const char*, const char*> kPrograms[] = {
    {"QuillonMT", "PID="},
    {"LogShipper", "LOGROOT="},
    {"RouteProbe", "LOGROOT="},
    {"QuillonDiagnostics", "ServletAddress="},
    {"NorvaneSupport", "TYPE="},
    {"SysSnapshot", "AppDir="},
    {"LogSchemeShift", "<base name"},
    {"NorvaneDownloader", "="},
    {"SetupLauncher", "INSTALLPACKAGEPATH="},
    {"KeyMapper", "no switches"},
    {"CorrectionLoader", "BACKUPPATH="},
    {"CorrectionAdder", "<list file>"},
    {"GlossaryDump", "<expansion file>"},
    {"LexiconDump", "<expansion file>"},
    {"QNMTProcMon", "PID="},
    {"QNMTCrashRecovery", "APPPATH="},
    {"QNMTHangDumper", "Routine="},
    {"QNMTDW20", "-x -s"},
    {"QuillonTimedCH", "WAITSECS="},
    {"QNMTLogger", "AppPath="},
    {"QNMTInactivityNotifier", "<idle time words>"},
    {"Adplus", "-hang"},
    {"wave2mfcc", "-i <recording>"},
    {"UTT_findsil", "-c <control file>"},
};

TEST(ProgramUsage, EveryProgramPrintsItsUsageOnHelpAndEndsAtOnce) {
    for (const auto& [program, aSwitch] : kPrograms) {
        testsupport::TempFolder temp;
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUILLON_APPDATA"), temp.file(QStringLiteral("appdata")));
        run.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        run.start(testsupport::binaryFolder() + QLatin1Char('/') + QLatin1String(program), {QStringLiteral("--help")});
        run.closeWriteChannel();
        const bool ended = run.waitForFinished(5000);
        if (!ended) run.kill(), run.waitForFinished();
        ASSERT_TRUE(ended) << program << " still runs after " << clock.elapsed() << " ms";
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << program;
        EXPECT_EQ(run.exitCode(), 0) << program;
        const QString usage = QString::fromLocal8Bit(run.readAllStandardOutput());
        EXPECT_TRUE(usage.startsWith(QStringLiteral("usage: ") + QLatin1String(program))) << program << ": " << usage.toStdString();
        EXPECT_TRUE(usage.contains(QLatin1String(aSwitch))) << program << ": " << usage.toStdString();
        EXPECT_FALSE(QDir(temp.file(QStringLiteral("appdata"))).exists()) << program << " made its application folder";
    }
}

}  // namespace
