// Every program of the build started by hand as a person at a terminal starts it: asked for
// its usage, with no arguments, with a bad one, without a display; each ends at once with its
// code and says why.
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Every program of the build, its usage's switch, and its code started with no arguments
// and with a word its caller never passes, where nothing can be drawn: 2 for a command line
// it cannot work from (or a window with no display), 1 for a job that fails, 0 for one done.
struct Program {
    const char* name;
    const char* aSwitch;  // its usage must name it
    int codeWithoutArguments;
    int codeWithABadWord;
    const char* badWord = "bogus";
};
const Program kPrograms[] = {
    {"QuillonMT", "PID=", 2, 2},
    {"LogShipper", "LOGROOT=", 2, 2},
    {"RouteProbe", "LOGROOT=", 2, 2},
    {"QuillonDiagnostics", "ServletAddress=", 2, 2},
    {"NorvaneSupport", "TYPE=", 2, 2},
    {"SysSnapshot", "AppDir=", 2, 2},
    {"LogSchemeShift", "<base name", 2, 2, "../elsewhere"},
    {"NorvaneDownloader", "=", 2, 2},
    {"SetupLauncher", "INSTALLPACKAGEPATH=", 2, 2},
    {"KeyMapper", "no switches", 2, 2},
    {"CorrectionLoader", "BACKUPPATH=", 2, 2},
    {"CorrectionAdder", "<list file>", 2, 1},
    {"GlossaryDump", "<expansion file>", 2, 2},
    {"LexiconDump", "<expansion file>", 2, 2},
    {"QNMTProcMon", "PID=", 2, 2},
    {"QNMTCrashRecovery", "APPPATH=", 2, 2},
    {"QNMTHangDumper", "Routine=", 2, 2},
    {"QNMTDW20", "-x -s", 2, 1},
    // Its defaults: five seconds' wait, then no crash report to tell.
    {"QuillonTimedCH", "WAITSECS=", 0, 2},
    {"QNMTLogger", "AppPath=", 2, 2},
    {"QNMTInactivityNotifier", "<idle time words>", 2, 2},
    {"Adplus", "-hang", 2, 2},
    {"wave2mfcc", "-i <recording>", 2, 2},
    {"UTT_findsil", "-c <control file>", 2, 2},
    {"QuillonDevServer", "--data", 2, 2},
};

// Where the program may draw: the test's own environment, Qt's offscreen platform and no
// display, or nothing at all (no display and no platform chosen, as over a remote shell).
enum class Screen { Inherited, Offscreen, None };

// The program started in the temporary folder with its application folder below it, its
// input closed; false (the program killed) when it still runs after the bound.
bool runBounded(QProcess& run, const testsupport::TempFolder& temp, const char* program, const QStringList& arguments,
              Screen screen = Screen::Inherited, int boundMs = 5000) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLON_APPDATA"), temp.file(QStringLiteral("appdata")));
    if (screen != Screen::Inherited) {
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    }
    if (screen == Screen::Offscreen) environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(environment);
    run.setWorkingDirectory(temp.path());
    run.start(testsupport::binaryFolder() + QLatin1Char('/') + QLatin1String(program), arguments);
    run.closeWriteChannel();
    const bool ended = run.waitForFinished(boundMs);
    if (!ended) run.kill(), run.waitForFinished();
    return ended;
}

// The application folder made with NoMsgBox.flg in it, as nobody would answer a box here.
bool switchBoxesOff(const testsupport::TempFolder& temp) {
    const QString app = temp.file(QStringLiteral("appdata/Norvane/QuillonMTV10"));
    QDir().mkpath(app);
    QFile flag(app + QStringLiteral("/NoMsgBox.flg"));
    return flag.open(QIODevice::WriteOnly);
}

// The table holds every program the build makes (the system's programs and the servlet).
TEST(ProgramUsage, TheTableHoldsEveryProgramOfTheBuild) {
    QStringList programs = QStringLiteral(QUILLON_PROGRAMS).split(QLatin1Char(','));
    programs << QStringLiteral("QuillonDevServer");
    QStringList inTable;
    for (const Program& program : kPrograms) inTable << QLatin1String(program.name);
    for (const QString& program : programs)
        EXPECT_TRUE(inTable.contains(program)) << program.toStdString() << " has no row in kPrograms (tools/tests/ProgramUsageTest.cpp)";
    for (const QString& row : inTable)
        EXPECT_TRUE(programs.contains(row)) << "the row " << row.toStdString()
                                            << " of kPrograms (tools/tests/ProgramUsageTest.cpp) names no program of the build";
}

// Every program of the build, as the build lists them, started with a switch none of them
// knows: each refuses it at once with the usage error's code, names it, and every line it
// writes on standard error begins with its own name.
TEST(ProgramUsage, EveryProgramNamesABadArgumentAndRefusesItAtOnce) {
    QStringList programs = QStringLiteral(QUILLON_PROGRAMS).split(QLatin1Char(','));
    programs << QStringLiteral("QuillonDevServer");
    const QString bad = QStringLiteral("--no-such-switch");
    for (const QString& program : programs) {
        const std::string shown = program.toStdString() + " " + bad.toStdString();
        testsupport::TempFolder temp;
        ASSERT_TRUE(switchBoxesOff(temp));
        QProcess run;
        // At once: well before any timer of the program's own could end it.
        if (!runBounded(run, temp, program.toLocal8Bit().constData(), {bad}, Screen::None, 2500)) {
            ADD_FAILURE() << shown << " still runs";
            continue;
        }
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << shown;
        EXPECT_EQ(run.exitCode(), 2) << shown;
        const QString said = QString::fromLocal8Bit(run.readAllStandardError());
        EXPECT_TRUE(said.contains(bad)) << shown << ": " << said.toStdString();
        for (const QString& line : said.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            EXPECT_TRUE(line.startsWith(program + QStringLiteral(": "))) << shown << ": " << line.toStdString();
    }
}

// Asked for its usage where nothing can be drawn, each prints it on standard output and ends
// with 0 at once, starting nothing (no application folder made); the servlet's usage is
// Qt's ("Usage: <path> [options]").
TEST(ProgramUsage, EveryProgramPrintsItsUsageOnHelpAndEndsAtOnce) {
    for (const Program& program : kPrograms) {
        testsupport::TempFolder temp;
        QProcess run;
        ASSERT_TRUE(runBounded(run, temp, program.name, {QStringLiteral("--help")}, Screen::None)) << program.name << " still runs";
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << program.name;
        EXPECT_EQ(run.exitCode(), 0) << program.name;
        const QString usage = QString::fromLocal8Bit(run.readAllStandardOutput());
        const QString head = program.name == std::string("QuillonDevServer") ? QStringLiteral("Usage: ") + run.program()
                                                                             : QStringLiteral("usage: ") + QLatin1String(program.name);
        EXPECT_TRUE(usage.startsWith(head)) << program.name << ": " << usage.toStdString();
        EXPECT_TRUE(usage.contains(QLatin1String(program.aSwitch))) << program.name << ": " << usage.toStdString();
        EXPECT_FALSE(QDir(temp.file(QStringLiteral("appdata"))).exists()) << program.name << " made its application folder";
    }
}

// Started by hand where nothing can be drawn and no platform was chosen, with no arguments
// and with a word that is no part of its command line: none aborts in the platform's start
// or runs on; each ends within ten seconds with its code and, unless it did its job, says why
// on standard error in a line that names it.
TEST(ProgramUsage, WithoutADisplayEveryProgramStartedByHandEndsWithItsCode) {
    for (const Program& program : kPrograms)
        for (const auto& [arguments, code] : {std::pair{QStringList{}, program.codeWithoutArguments},
                                              std::pair{QStringList{QLatin1String(program.badWord)}, program.codeWithABadWord}}) {
            const std::string shown = std::string(program.name) + " " + arguments.join(' ').toStdString();
            testsupport::TempFolder temp;
            ASSERT_TRUE(switchBoxesOff(temp));
            QProcess run;
            ASSERT_TRUE(runBounded(run, temp, program.name, arguments, Screen::None, 10000)) << shown << " still runs";
            EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << shown;
            EXPECT_EQ(run.exitCode(), code) << shown;
            const QString said = QString::fromLocal8Bit(run.readAllStandardError());
            const QStringList lines = said.split(QLatin1Char('\n'));
            const bool told = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
                return line.startsWith(QLatin1String(program.name) + QStringLiteral(": "));
            });
            EXPECT_TRUE(told || code == 0) << shown << ": " << said.toStdString();
        }
}

// Started by hand with arguments its caller never passes: it says why on standard error in a
// line that names it, ends with its code at once, and ends or starts nothing.
// Boxes are switched off (NoMsgBox.flg), as nobody would answer them here.
TEST(ProgramUsage, BadArgumentsEndWithACodeAndALineOnStandardError) {
    struct Case {
        const char* program;
        QStringList arguments;
        int code;
    };
    const Case cases[] = {
        {"SetupLauncher", {}, 2},
        {"SetupLauncher", {"FOO=bar"}, 2},
        {"CorrectionLoader", {"FOO=bar"}, 2},
        {"CorrectionAdder", {"/nowhere/list.txt"}, 1},
        {"SysSnapshot", {}, 2},
        {"SysSnapshot", {"FOO=bar"}, 2},
        {"NorvaneDownloader", {}, 2},
        {"NorvaneDownloader", {"FOO=bar"}, 1},
        {"QNMTHangDumper", {"FOO=bar"}, 2},
        {"NorvaneSupport", {"TYPE=4"}, 2},
        {"LogSchemeShift", {}, 2},
        {"LogSchemeShift", {"../elsewhere"}, 2},
        {"QNMTCrashRecovery", {}, 2},
        {"QNMTCrashRecovery", {"FOO=bar"}, 2},
        {"QNMTProcMon", {"FOO=bar"}, 2},
        {"QNMTProcMon", {"PID=abc"}, 2},
        {"QNMTLogger", {"FOO=bar"}, 2},
        {"QuillonDevServer", {"--bogus"}, 2},
        // Its refusal is a window shown for seconds to be read; nobody sees it here.
        {"LogShipper", {"FOO=bar"}, 2},
    };
    for (const Case& c : cases) {
        const std::string shown = std::string(c.program) + " " + c.arguments.join(' ').toStdString();
        testsupport::TempFolder temp;
        ASSERT_TRUE(switchBoxesOff(temp));
        QProcess run;
        ASSERT_TRUE(runBounded(run, temp, c.program, c.arguments, Screen::Inherited, 2500)) << shown << " still runs";
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << shown;
        EXPECT_EQ(run.exitCode(), c.code) << shown;
        const QString said = QString::fromLocal8Bit(run.readAllStandardError());
        EXPECT_TRUE(said.contains(QLatin1String(c.program) + QStringLiteral(": "))) << shown << ": " << said.toStdString();
        // Nothing where it was started.
        EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("appdata")}) << shown;
    }
}

// Started by hand outside a session, each program keeps its logs under its own name: none
// writes another program's logs, nor logs named by a bare time that read as a session's.
TEST(ProgramUsage, EachProgramLogsUnderItsOwnName) {
    const struct {
        const char* program;
        QStringList arguments;
    } cases[] = {
        {"RouteProbe", {"FOO=bar"}},
        {"SetupLauncher", {"FOO=bar"}},
        {"QNMTDW20", {"-x", "-s", "1"}},
        {"QNMTHangDumper", {"Routine=modMain.Main", "ErrNumToCheck=5"}},
        {"QNMTInactivityNotifier", {"over", "1", "hour(s)"}},
        {"LogShipper", {"FOO=bar"}},
    };
    for (const auto& c : cases) {
        const std::string shown = std::string(c.program) + " " + c.arguments.join(' ').toStdString();
        testsupport::TempFolder temp;
        ASSERT_TRUE(switchBoxesOff(temp));
        QProcess run;
        ASSERT_TRUE(runBounded(run, temp, c.program, c.arguments, Screen::Offscreen, 10000)) << shown << " still runs";
        QStringList logs;
        QDirIterator found(temp.file(QStringLiteral("appdata")), {QStringLiteral("*.log")}, QDir::Files, QDirIterator::Subdirectories);
        while (found.hasNext()) logs << found.next().section(QLatin1Char('/'), -1);
        EXPECT_FALSE(logs.isEmpty()) << shown << " wrote no log";
        for (const QString& log : logs) EXPECT_TRUE(log.startsWith(QLatin1String(c.program))) << shown << " wrote " << log.toStdString();
    }
}

// A second hang dump of one process is a file of its own, not refused for the first one's.
TEST(ProgramUsage, AdplusDumpsOneProcessTwiceIntoTwoFiles) {
    testsupport::TempFolder temp;
    QProcess sleeper;
    sleeper.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(sleeper.waitForStarted());
    for (int dump = 0; dump < 2; ++dump) {
        QProcess adplus;
        adplus.start(testsupport::binaryFolder() + QStringLiteral("/Adplus"),
                     {QStringLiteral("-quiet"), QStringLiteral("-hang"), QStringLiteral("-p"), QString::number(sleeper.processId()),
                      QStringLiteral("-o"), temp.file(QStringLiteral("dumps"))});
        ASSERT_TRUE(adplus.waitForFinished(120000));
        EXPECT_EQ(adplus.exitCode(), 0) << adplus.readAllStandardError().toStdString();
    }
    EXPECT_EQ(QDir(temp.file(QStringLiteral("dumps"))).entryList({QStringLiteral("*.dmp")}, QDir::Files).size(), 2);
    sleeper.kill();
    sleeper.waitForFinished();
}

// Started with no display and with boxes on, as a support technician starts them over a
// remote shell: a failure ends the program with its code and says why on standard error;
// a box nobody can see is told there too, in one line that begins with the program's name, and
// is not waited for. An argument "<temp>" is the test's temporary folder, "<app>" its
// application folder.
TEST(ProgramUsage, WithoutADisplayNoBoxIsWaitedForAndEveryFailureIsTold) {
    struct Case {
        const char* program;
        QStringList arguments;
        int code;
        const char* said;  // a line of standard error begins so
    };
    const Case cases[] = {
        {"SysSnapshot", {}, 2, "SysSnapshot: No commandline passed to SysSnapshot"},
        {"SysSnapshot", {"FOO=bar"}, 2, "SysSnapshot: Unexpected paramater passed to SysSnapshot: FOO"},
        {"CorrectionLoader", {"FOO=bar"}, 2, "CorrectionLoader: Unexpected parameter name provided"},
        {"CorrectionLoader", {"BACKUPPATH=<temp>/nowhere"}, 2, "CorrectionLoader: The specified \"BACKUPPATH\" argument is not a directory"},
        // The AutoCorrect list and the Normal template to back up are not there.
        {"CorrectionLoader", {"BACKUPPATH=<temp>"}, 1, "CorrectionLoader: the backup copies: Error 53: File not found: "},
        {"QNMTInactivityNotifier", {"over", "1", "hour(s)"}, 0,
         "QNMTInactivityNotifier: [box not shown on the offscreen platform] Quillon MT: Quillon MT was shut down"},
        // Its box of the parameters not given, whose text has a line for each.
        {"SysSnapshot", {"LogDir=<app>/Logs"}, 2, "SysSnapshot: [box not shown on the offscreen platform] Quillon MT: gsAppPath not initialized. "},
        {"QuillonDiagnostics", {"Log=<app>/Logs/x.log", "User=mt1", "Institution=General", "Password=secret"}, 2,
         "QuillonDiagnostics: a password on the command line is not taken"},
        {"Adplus", {}, 2, "Adplus: neither -hang nor -c <configuration> was given"},
        {"Adplus", {"-quiet", "-hang", "-o", "<temp>/dumps"}, 2, "Adplus: no process to dump"},
        // A process that is not there to dump: the job fails.
        {"Adplus", {"-quiet", "-hang", "-p", "999999999", "-o", "<temp>/dumps"}, 1, "Adplus: the hang dump of process 999999999"},
    };
    for (const Case& c : cases) {
        testsupport::TempFolder temp;
        const QString app = temp.file(QStringLiteral("appdata/Norvane/QuillonMTV10"));
        QDir().mkpath(app + QStringLiteral("/Logs"));
        QStringList arguments = c.arguments;
        arguments.replaceInStrings(QStringLiteral("<temp>"), temp.path()).replaceInStrings(QStringLiteral("<app>"), app);
        const std::string shown = std::string(c.program) + " " + arguments.join(' ').toStdString();
        QProcess run;
        ASSERT_TRUE(runBounded(run, temp, c.program, arguments, Screen::Offscreen)) << shown << " still runs";
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << shown;
        EXPECT_EQ(run.exitCode(), c.code) << shown;
        const QString said = QString::fromLocal8Bit(run.readAllStandardError());
        const QStringList lines = said.split(QLatin1Char('\n'));
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.startsWith(QLatin1String(c.said)); }))
            << shown << ": " << said.toStdString();
        // Every line, a box's among them, says whose it is.
        for (const QString& line : lines)
            EXPECT_TRUE(line.isEmpty() || line.startsWith(QLatin1String(c.program) + QStringLiteral(": "))) << shown << ": " << line.toStdString();
    }
}

// Started where nothing can be drawn and no platform was chosen: usage errors and the jobs
// that need no window run as they would anywhere (nothing aborts in the platform's start); a
// job that is a window says so and ends with 2. An argument "<temp>" is the temporary folder.
TEST(ProgramUsage, WithoutAnyDisplayUsageErrorsAndWindowlessJobsRunAndWindowsAreRefused) {
    struct Case {
        const char* program;
        QStringList arguments;
        int code;
        const char* said;  // a line of standard error begins so
    };
    const char* kNeedsAWindow = ": this needs a window, and there is no display to show it on";
    const Case cases[] = {
        {"SysSnapshot", {"FOO=bar"}, 2, "SysSnapshot: Unexpected paramater passed to SysSnapshot: FOO"},
        {"CorrectionLoader", {"FOO=bar"}, 2, "CorrectionLoader: Unexpected parameter name provided"},
        {"CorrectionLoader", {"BACKUPPATH=<temp>"}, 1, "CorrectionLoader: the backup copies: Error 53: File not found: "},
        {"CorrectionLoader", {}, 2, "CorrectionLoader"},
        // A list whose third line has no replacement: the run did not do its whole job.
        {"CorrectionAdder", {"<temp>/list.txt"}, 1, "CorrectionAdder: Line 3 was not taken: "},
        {"CorrectionAdder", {}, 2, "CorrectionAdder"},
        {"KeyMapper", {}, 2, "KeyMapper"},
        {"QuillonDiagnostics", {}, 2, "QuillonDiagnostics"},
        {"NorvaneDownloader", {"FOO=BAR"}, 1, "NorvaneDownloader: No download URL supplied in command line."},
        {"NorvaneSupport", {"TYPE=4"}, 2, "NorvaneSupport: TYPE= must be 2"},
        {"NorvaneSupport", {"TYPE=3", "PID=notapid"}, 2, "NorvaneSupport: PID= must be the editor's process id, not notapid"},
        {"NorvaneSupport", {"TYPE=3"}, 2, "NorvaneSupport"},
        {"QNMTCrashRecovery", {"APPPATH=<temp>", "LOGROOT=Dec30_0600", "RESTART=False"}, 2, "QNMTCrashRecovery"},
        {"SetupLauncher", {"APPPATH=<temp>/app", "INSTALLPACKAGEPATH=<temp>/nowhere"}, 1, "SetupLauncher: the package <temp>/nowhere/QNInst.exe is missing"},
        // An error no diagnosis names: nothing to dump, the job done.
        {"QNMTHangDumper", {"Routine=modMain.Main", "ErrNumToCheck=5"}, 0, ""},
    };
    for (const Case& c : cases) {
        testsupport::TempFolder temp;
        QDir().mkpath(temp.file(QStringLiteral("appdata/Norvane/QuillonMTV10/Logs")));
        QDir().mkpath(temp.file(QStringLiteral("app/logs")));
        QFile list(temp.file(QStringLiteral("list.txt")));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("teh the\nadn and\nnoreplacement\n");
        list.close();
        QStringList arguments = c.arguments;
        arguments.replaceInStrings(QStringLiteral("<temp>"), temp.path());
        const QString said = QString::fromLatin1(c.said).replace(QStringLiteral("<temp>"), temp.path());
        const bool windowRefused = said == QLatin1String(c.program);
        const std::string shown = std::string(c.program) + " " + arguments.join(' ').toStdString();
        QProcess run;
        ASSERT_TRUE(runBounded(run, temp, c.program, arguments, Screen::None)) << shown << " still runs";
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << shown;
        EXPECT_EQ(run.exitCode(), c.code) << shown;
        const QString told = QString::fromLocal8Bit(run.readAllStandardError());
        const QStringList lines = told.split(QLatin1Char('\n'));
        const QString expected = windowRefused ? said + QLatin1String(kNeedsAWindow) : said;
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.startsWith(expected); }))
            << shown << ": " << told.toStdString();
    }
}

}  // namespace
