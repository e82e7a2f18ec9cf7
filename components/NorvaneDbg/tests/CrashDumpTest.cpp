#include "DebugFixture.h"
#include "platform/runtime/Clock.h"
#include "components/NorvaneDbg/AdplusRun.h"
#include "components/NorvaneDbg/LibraryContext.h"
#include "components/NorvaneDbg/clsDebug.h"
#include "components/NorvaneDbg/modDebugger.h"

#include <QDir>
#include <QFile>
#include <QThread>

namespace {

using dbgtest::RecordingController;
using NorvaneDbg::clsDebug;

class CrashMode : public dbgtest::DebugFixture {};

const QString kSettings =
    "<ADPlus>\r\n   <Settings>\r\n        <RunMode>CRASH</RunMode>\r\n        <Option>Quiet</Option>\r\n"
    "        <OutputDir>%1/Dumps</OutputDir>\r\n        <ProcessID>%2</ProcessID>\r\n   </Settings>\r\n";
const QString kFixedBlock =
    "\r\n\r\n     <Config>\r\n         <Code> 0xC000013A </Code>\r\n         <Actions1> Log;Stack </Actions1>\r\n"
    "         <ReturnAction1> GH </ReturnAction1>\r\n     </Config>\r\n</Exceptions>\r\n\r\n</ADPlus>\r\n";

QString listedBlock(const QString& code, const QString& dump) {
    return "\r\n\r\n    <Config>\r\n         <Code> " + code + "</Code>\r\n         <Actions1>Log;Stack;" + dump +
           "</Actions1>\r\n         <ReturnAction1> GN </ReturnAction1>\r\n    </Config>";
}

TEST_F(CrashMode, TheConfigurationTextFollowsTheOption) {
    const qint64 state = startSleeper();
    processList({{"QNMTStateExe", state}});
    clsDebug debug;
    debug.Init("QuillonMT");
    EXPECT_EQ(debug.DebuggerParameters("Y", "QNMTStateExe"), "");  // no attach request yet
    EXPECT_TRUE(debug.AttachDebuggerSpecified("y"));
    const QString settings = kSettings.arg(app()).arg(state);
    const struct {
        const char* option;
        QString expected;
    } cases[] = {
        {"Y", settings + "<Exceptions>" + kFixedBlock},
        {"Y|NoFirst|0xC0000005", settings + "\r\n<Option>  NoDumpOnFirstChance  </Option>\r\n<Exceptions>" +
                                     listedBlock("0xC0000005", "MiniDump") + kFixedBlock},
        {"y|fullfirst", settings + "\r\n<Option>  FullDumpOnFirstChance  </Option>\r\n<Exceptions>" + kFixedBlock},
        {"Y|FullFirst|0xc000013a,0xC00000FD", settings + "\r\n<Option>  NoDumpOnFirstChance  </Option>\r\n<Exceptions>" +
                                                  listedBlock("0xC00000FD", "FullDump") + kFixedBlock},
        {"Y|", settings + "\r\n<Option>  MiniDumpOnFirstChance  </Option>\r\n<Exceptions>" + kFixedBlock},
    };
    for (const auto& c : cases) EXPECT_EQ(debug.DebuggerParameters(c.option, "QNMTStateExe"), c.expected) << c.option;
    EXPECT_EQ(debug.DebuggerParameters("Y", "Nobody"), "");
    EXPECT_TRUE(errorsLog().contains("Unable to retrieve processID for Nobody"));
    for (const char* option : {"", "  ", "N|FullFirst", "Yes"}) EXPECT_FALSE(debug.AttachDebuggerSpecified(option)) << option;
}

TEST_F(CrashMode, TheOutsideDebuggerIsAttachedWithTheOptionsDumpKind) {
    const qint64 state = startSleeper();
    processList({{"QNMTState Exe", state}, {"Winword", startSleeper()}});
    clsDebug debug;
    debug.Init("QuillonMT");
    debug.AttachDebugger("Y|Bogus", "QNMTState Exe");
    debug.AttachDebugger("Y|fulldump", "Winword");
    debug.AttachNorvaneDebuggerToPID("Y|NoDump", "Template", 91);
    debug.AttachDebugger("Y", "Nobody");
    ASSERT_EQ(RecordingController::calls.size(), 3u);
    EXPECT_EQ(RecordingController::calls[0].kind, "Attach");
    EXPECT_EQ(RecordingController::calls[0].prefix, "QNMTStateExe");
    EXPECT_EQ(RecordingController::calls[0].firstChanceDumpType, 2);
    EXPECT_EQ(RecordingController::calls[0].processIds, QList<qint32>{qint32(state)});
    EXPECT_EQ(RecordingController::calls[1].firstChanceDumpType, 1);
    EXPECT_EQ(RecordingController::calls[2].firstChanceDumpType, 0);
    EXPECT_EQ(RecordingController::calls[2].processIds, QList<qint32>{91});
    const QString errors = errorsLog();
    EXPECT_TRUE(errors.contains("Unknown firstchancedumptype: Bogus. Defaulting to MiniDump"));
    EXPECT_TRUE(errors.contains("Unable to retrieve processID for Nobody"));
    EXPECT_TRUE(detailLog().contains("Successfully attached to processID " + QString::number(state) + " (QNMTState Exe)"));
}

TEST_F(CrashMode, AProcessGetsOneDebugger) {
    useRealDebugger();
    const qint64 state = startSleeper();
    clsDebug debug;
    debug.Init("QuillonMT");
    debug.AttachNorvaneDebuggerToPID("Y", "QNMTStateExe", qint32(state));
    for (int i = 0; i < 600 && !NorvaneDebugger::ProcessIsTraced(qint32(state)); ++i) QThread::msleep(50);
    ASSERT_TRUE(NorvaneDebugger::ProcessIsTraced(qint32(state)));
    debug.AttachNorvaneDebuggerToPID("Y", "QuillonMT", qint32(state));
    EXPECT_TRUE(detailLog().contains(QString("A debugger is already attached to processID %1 (QuillonMT)").arg(state)));
    // A crash-mode dump is made at a fault only: neither attach makes a file.
    EXPECT_TRUE(QDir(app("Dumps")).entryList(QDir::Files).isEmpty());
}

TEST_F(CrashMode, TheDebuggerChoiceFollowsUseAdplusAndTheScript) {
    clsDebug().Init("QuillonMT");
    trace::ContextScope scope(NorvaneDbg::libraryContext());
    const struct {
        QByteArray value;  // empty: no DebugInfo.ini
        bool script;
        bool adplus;
    } cases[] = {{"", true, false}, {"True", false, false}, {"yes", true, false}, {"1", true, true}, {"true", true, true}};
    for (const auto& c : cases) {
        QFile::remove(app("DebugInfo.ini"));
        if (!c.value.isEmpty()) debugInfo("UseAdplus=" + c.value + "\r\n");
        QFile::remove(app("Debuggers/Adplus.vbs"));
        if (c.script) installAdplus();
        QString command;
        const QString folder = modDebugger::DebuggerPath(command);
        EXPECT_EQ(modDebugger::UseADPlus(), c.adplus) << c.value.constData();
        EXPECT_EQ(modDebugger::DebuggerIsAdplus(command), c.adplus);
        EXPECT_EQ(command, c.adplus ? "CScript Adplus.vbs" : "NorvaneDbg.exe");
        if (c.adplus) { EXPECT_EQ(folder, app("Debuggers")); }
    }
    EXPECT_TRUE(errorsLog().contains("<member>UseADPlus</member>"));  // "yes" is no Boolean
    EXPECT_EQ(modDebugger::ProcessIDFromProcessName("Nobody"), 0);
    EXPECT_EQ(modDebugger::sfnProgramFilesFolder(), "/usr/lib");
}

TEST_F(CrashMode, TheAdplusRouteWritesItsFilesAndStartsTheScript) {
    // The target faults once a debugger is attached to it.
    QProcess target;
    target.start("sh", {"-c", "while ! grep -q 'TracerPid:[[:space:]]*[1-9]' /proc/$$/status; do sleep 0.1; done; kill -SEGV $$"});
    ASSERT_TRUE(target.waitForStarted());
    const qint64 id = target.processId();
    processList({{"QNMTStateExe", id}});
    installAdplus();
    debugInfo("UseAdplus=True\r\n");
    clsDebug debug;
    debug.Init("QuillonMT");
    debug.AttachDebugger("Y|FullFirst", "QNMTStateExe");
    debug.AttachDebugger("Y", "Nobody");

    EXPECT_EQ(QString::fromUtf8(temp.read("appdata/Norvane/QuillonMTV10/QNMTStateExedbg.cfg")),
              debug.DebuggerParameters("Y|FullFirst", "QNMTStateExe") + "\r\n");
    EXPECT_EQ(temp.read("appdata/Norvane/QuillonMTV10/Nobodydbg.cfg"), "\r\n");
    EXPECT_EQ(QString::fromUtf8(temp.read("appdata/Norvane/QuillonMTV10/AttachQNMTStateExe.bat")),
              ":\r\ncd \"" + app("Debuggers") + "\"\r\ncscript //h:cscript //s\r\ncscript adplus.vbs -c \"" +
                  app("QNMTStateExedbg.cfg") + "\"\r\n");
    EXPECT_TRUE(target.waitForFinished(60000));
    EXPECT_EQ(target.exitStatus(), QProcess::CrashExit);
    // The dump's name carries the time it was asked for.
    const auto dump = [&] {
        const QStringList named = QDir(app("Dumps")).entryList({QString("Crash_Mode__PID_%1__Date_*.dmp").arg(id)}, QDir::Files);
        return named.size() == 1 ? app("Dumps/" + named[0]) : QString();
    };
    for (int i = 0; i < 300 && QFile(dump()).size() == 0; ++i) QThread::msleep(100);
    EXPECT_GT(QFile(dump()).size(), 0);
}

// The ADPlus run waits five minutes on the clock, then logs the time-out and leaves the
// script running.
TEST_F(CrashMode, AnAdplusRunStillGoingAfterFiveMinutesIsLoggedAndLeft) {
    clsDebug debug;
    debug.Init("QuillonMT");  // the library's logs
    const trace::ContextScope library(NorvaneDbg::libraryContext());
    const QString folder = app("Slow");
    QDir().mkpath(folder);
    QFile script(folder + "/Adplus.vbs");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nwhile [ ! -e \"$0.stop\" ]; do sleep 0.05; done\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Each look at the clock is a minute later.
    const QDateTime start = QDateTime::currentDateTime();
    qint32 reads = 0;
    bool ended = true;
    {
        rt::ClockOverride clock([&] { return start.addSecs(60 * reads++); });
        ended = AdplusRun::Run(folder, "-quiet", "Test.Run");
    }
    QFile(folder + "/Adplus.vbs.stop").open(QIODevice::WriteOnly);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(errorsLog().contains("Timed out after 300 seconds waiting for: &quot;" + folder + "/Adplus.vbs&quot; -quiet"));
}

}  // namespace
