/*
 * Checks the crash filter from outside by letting a separate program die, and checks the
 * force-crash switch and the class registration inside the test process. For the filter, a test
 * writes the pointer files into the temporary folder, starts crash_victim on that folder with a
 * mode and waits for its end. It then compares the dumps, the detail log and the victim's debugger
 * output. The pointer files must be in place before the victim starts.
 */
#include "CrashHandlerFixture.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "platform/runtime/Dates.h"
#include "editor/crashhandler/clsCrashHandler.h"
#include "editor/crashhandler/clsDocCloseRecorder.h"
#include "platform/com/Factory.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace {

using QNMTCrashHandler::clsCrashHandler;

// The fault has to strike a child process, since it ends the process it happens in.
class CrashFilter : public crashtest::CrashHandlerFixture {
protected:
    CrashFilter() {
        QDir().mkpath(app(QStringLiteral("Dumps")));
        // This line becomes the middle part of the dump's name; its line end must not show up
        // there.
        temp.write(QStringLiteral("CurrentLogRoot.txt"), "Mar07_1405\r\n");
    }
    // What one victim left behind. The pid is needed to work out the expected dump name.
    struct Crash {
        qint64 pid = 0;
        QProcess::ExitStatus status = QProcess::NormalExit;
        QString debugOutput;
        QStringList dumps;
    };
    // Runs the victim in one mode and collects the results. The Dumps folder is listed whole, so a
    // test that calls this more than once must remove the earlier dump first.
    Crash run(const QString& mode) {
        QProcess victim;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Sends the debugger output to standard error, from where it is read back below.
        env.insert(QStringLiteral("QUILLON_DEBUG_OUTPUT"), QStringLiteral("stderr"));
        victim.setProcessEnvironment(env);
        victim.start(testsupport::binaryFolder() + QStringLiteral("/crash_victim"),
                     {QStringLiteral("AppPath=") + temp.path(), QStringLiteral("Mode=") + mode});
        Crash crash;
        EXPECT_TRUE(victim.waitForStarted());
        // Taken while the victim runs: QProcess reports 0 once the process has ended.
        crash.pid = victim.processId();
        // The wait is long because the victim's end includes gdb writing the dump.
        EXPECT_TRUE(victim.waitForFinished(90000));
        crash.status = victim.exitStatus();
        crash.debugOutput = QString::fromLocal8Bit(victim.readAllStandardError());
        crash.dumps = QDir(app(QStringLiteral("Dumps"))).entryList(QDir::Files);
        return crash;
    }
    // A dump as every dump is: gzip-compressed, and the user's alone.
    static bool privateCompressedDump(const QString& path) {
        QFile f(path);
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
        // A gzip stream begins with 1f 8b. The mask keeps the read and write bits of group and
        // others, so mode 0600 leaves nothing and passes, while 0640 leaves ReadGroup and fails.
        return f.open(QIODevice::ReadOnly) && f.peek(2) == "\x1f\x8b" && (f.permissions() & others) == QFileDevice::Permissions();
    }
};

// Follows one fault through everything it should produce: a private dump, the close added to the
// dictation's record, and the report in the detail log and the debugger output.
TEST_F(CrashFilter, AFaultDumpsThenReportsAndRecordsTheClose) {
    const QString record = app(QStringLiteral("Local_4711.cfg"));
    {
        ReqServer::clsUtteranceObject r;
        r.SetUtteranceID(4711);
        // Opened 60 seconds before now, so the recorded close must add at least 60; the time the
        // victim takes can only raise it, hence the lower bound at the end.
        r.SetFileOpened(rt::CStr(QDateTime::currentDateTime().addSecs(-60)));
        r.WriteObjectToConfigFile(record);
    }
    temp.write(QStringLiteral("CurrentUtteranceID.txt"), record.toUtf8() + "\r\n");
    const Crash crash = run(QStringLiteral("segv"));
    EXPECT_EQ(crash.status, QProcess::CrashExit);
    const QString dump = QStringLiteral("Crash_Mar07_1405_crash_victim_PID_%1.dmp").arg(crash.pid);
    ASSERT_EQ(crash.dumps, QStringList{dump});
    EXPECT_TRUE(privateCompressedDump(app(QStringLiteral("Dumps/")) + dump));

    const QString log = detailLog();
    const QStringList inOrder = {QStringLiteral("\tcrash_victim\tmodCrashHandler2.LogExceptionStack: ******** Exception info for crash in crash_victim  ********\r\n"),
                                 QStringLiteral("\n: FaultReason: \r\nException 0xC0000005 (SEGV"),
                                 QStringLiteral("\n: Registers: \r\n"), QStringLiteral("\n: Stack: \r\n\r\n: ")};
    qsizetype at = log.indexOf(QStringLiteral("Recording close at: "));
    EXPECT_GE(at, 0) << log.toStdString();
    for (const QString& part : inOrder) {
        // Searching from the last hit tests order as well as presence: a part that came too early
        // is not found, and -1 is below at.
        const qsizetype next = log.indexOf(part, at);
        EXPECT_GT(next, at) << part.toStdString() << "\n" << log.toStdString();
        at = next;
    }
    // A fresh object, so the time checked comes from the file and not from the record built above.
    ReqServer::clsUtteranceObject r;
    r.ReadConfigFileToObject(record);
    EXPECT_GE(r.AggregateTimeOpen(), 60);

    // In the debugger output the report has to lie between the filter's entry line and its return
    // line.
    const qsizetype entering = crash.debugOutput.indexOf(QStringLiteral("Entering Exception Filter"));
    const qsizetype returning = crash.debugOutput.indexOf(QStringLiteral("Returning from exception filter"));
    EXPECT_GE(entering, 0);
    EXPECT_GT(crash.debugOutput.indexOf(QStringLiteral(": FaultReason: ")), entering);
    EXPECT_GT(returning, crash.debugOutput.indexOf(QStringLiteral(": Stack: ")));
    EXPECT_FALSE(crash.debugOutput.contains(QStringLiteral("Unable to release crashhandler.")));
}

// With the stack used up, the victim must still leave one private dump and end as a crash, but the
// filter's entry line and the report must both be absent.
TEST_F(CrashFilter, AStackOverflowOnlyDumps) {
    temp.write(QStringLiteral("CurrentUtteranceID.txt"), "\r\n");
    const Crash crash = run(QStringLiteral("overflow"));
    EXPECT_EQ(crash.status, QProcess::CrashExit);
    ASSERT_EQ(crash.dumps.size(), 1);
    EXPECT_TRUE(privateCompressedDump(app(QStringLiteral("Dumps/")) + crash.dumps[0]));
    EXPECT_FALSE(crash.debugOutput.contains(QStringLiteral("Entering Exception Filter"))) << crash.debugOutput.toStdString();
    EXPECT_FALSE(detailLog().contains(QStringLiteral("Exception info")));
}

// Four victims run one after another in the same folder. The first three blocks remove their dump,
// so that the next listing holds a single name.
TEST_F(CrashFilter, ModesNameTheDumpAndRouteTheReport) {
    temp.write(QStringLiteral("CurrentUtteranceID.txt"), "\r\n");
    {
        const Crash crash = run(QStringLiteral("word"));
        EXPECT_EQ(crash.dumps, QStringList{QStringLiteral("Crash_Mar07_1405_Winword_PID_%1.dmp").arg(crash.pid)});
        EXPECT_TRUE(detailLog().contains(QStringLiteral("Exception info for crash in Winword  ********")));
        QDir(app(QStringLiteral("Dumps"))).remove(crash.dumps.value(0));
    }
    {
        // The editor's fault, though the word processor it hosts set up its handler after it.
        const Crash crash = run(QStringLiteral("hosted"));
        EXPECT_EQ(crash.dumps, QStringList{QStringLiteral("Crash_Mar07_1405_crash_victim_PID_%1.dmp").arg(crash.pid)});
        EXPECT_TRUE(detailLog().contains(QStringLiteral("Exception info for crash in crash_victim  ********")));
        QDir(app(QStringLiteral("Dumps"))).remove(crash.dumps.value(0));
    }
    {
        // The victim deletes the detail log after Init and before it faults. The report then goes
        // to the debugger output alone and must not bring the file back.
        const Crash crash = run(QStringLiteral("nolog"));
        EXPECT_TRUE(crash.debugOutput.contains(QStringLiteral(": FaultReason: ")));
        EXPECT_TRUE(detailLog().isEmpty()) << detailLog().toStdString();
        EXPECT_FALSE(crash.debugOutput.contains(QStringLiteral("Unable to release")));
        QDir(app(QStringLiteral("Dumps"))).remove(crash.dumps.value(0));
    }
    {
        // Without the root file the current time takes its place, as in
        // Crash_Mar07_140530_crash_victim_PID_812.dmp, so the test can check just the form of that
        // part.
        QFile::remove(app(QStringLiteral("CurrentLogRoot.txt")));
        const Crash crash = run(QStringLiteral("segv"));
        ASSERT_EQ(crash.dumps.size(), 1);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Crash_[A-Z][a-z]{2}\\d{2}_\\d{6}_crash_victim_PID_%1\\.dmp$").arg(crash.pid))
                        .match(crash.dumps[0]).hasMatch())
            << crash.dumps[0].toStdString();
    }
}

class ForceCrashSwitch : public crashtest::CrashHandlerFixture {};

// A missing file and a missing key both answer false without an error. A value that is no boolean,
// such as maybe, answers false too but leaves an error entry.
TEST_F(ForceCrashSwitch, ReadsTheLabTestFile) {
    clsCrashHandler handler;
    EXPECT_FALSE(handler.ForceCrash(QStringLiteral("QNMTStateExe")));
    temp.write(QStringLiteral("LabTest.ini"), "[ForceCrash]\r\nQNMTStateExe=True\r\nRequestBroker=maybe\r\n");
    EXPECT_TRUE(handler.ForceCrash(QStringLiteral("QNMTStateExe")));
    EXPECT_FALSE(handler.ForceCrash(QStringLiteral("QuillonMT")));
    EXPECT_TRUE(errors().isEmpty());
    // Has to come after the check for an empty errors log, because this call writes to it.
    EXPECT_FALSE(handler.ForceCrash(QStringLiteral("RequestBroker")));
    EXPECT_TRUE(errors().contains(QStringLiteral("<member>ForceCrash</member>"))) << errors().toStdString();
}

// One ProgID must serve two interfaces, the server's and the add-in's. After RegisterClass the
// close recorder and the debugger controller can be created by their ids as well.
TEST_F(ForceCrashSwitch, OneObjectServesTheServerAndTheAddIn) {
    QNMTCrashHandler::RegisterClass();
    EXPECT_TRUE(com::create<ReqServer::ICrashHandler>(QLatin1String(QNMTCrashHandler::kProgId)));
    EXPECT_TRUE(com::create<addin::clsCrashHandler>(QLatin1String(QNMTCrashHandler::kProgId)));
    EXPECT_TRUE(com::createObject(QLatin1String(QNMTCrashHandler::kDocCloseRecorderProgId)));
    EXPECT_TRUE(com::createObject(QStringLiteral("NorvaneDebugger.DbgController")));
}

}  // namespace
