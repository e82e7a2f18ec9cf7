#include "platform/runtime/Error.h"
#include "platform/win/tests/Peer.h"
#include "shared/trace/Context.h"
#include "tests/support/TempFolder.h"
#include "components/NorvaneDebugger/DbgController.h"
#include "components/NorvaneDebugger/tests/DumpTargetProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using NorvaneDebugger::DbgController;

bool privateToUser(const QString& path) {
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    return (QFile(path).permissions() & others) == QFileDevice::Permissions();
}

// The mappings of the process its own cores leave out.
QByteArrayList coreExclusions(qint32 processId) {
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(processId));
    if (!smaps.open(QIODevice::ReadOnly)) return {};
    QByteArrayList excluded;
    QByteArray mapping;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        // A mapping's line begins with its lower-case hexadecimal address; its fields' names are capitalised.
        if (!line.isEmpty() && QByteArrayView("0123456789abcdef").contains(line.front())) mapping = line;
        if (line.startsWith("VmFlags:") && line.split(' ').contains("dd")) excluded << mapping;
    }
    return excluded;
}

// True while a gdb started for the process runs.
bool debuggerRunsOn(qint32 processId) {
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile commandLine(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline"));
        if (!commandLine.open(QIODevice::ReadOnly)) continue;
        const QList<QByteArray> arguments = commandLine.readAll().split('\0');
        if (arguments.value(0).endsWith("gdb") && arguments.contains(QByteArray::number(processId))) return true;
    }
    return false;
}

class DebuggerController : public ::testing::Test {
protected:
    DebuggerController() {
        scope.emplace(component);
        component.appTrace().appPath = temp.path();
        QDir().mkpath(dumps());
    }
    ~DebuggerController() override {
        target.kill();
        target.waitForFinished();
    }
    QString dumps() const { return temp.file(QStringLiteral("Dumps")); }
    QStringList dumpFiles() const { return QDir(dumps()).entryList(QDir::Files); }
    void prepare(DbgController& controller, const QString& code) {
        controller.SetLogin(code);
        controller.SetOutputFolder(dumps());
        controller.SetOutputPrefix(QStringLiteral("QNMTStateExe"));
        controller.SetFirstChanceDumpType(1);
    }

    testsupport::TempFolder temp;
    trace::Context component{"QNMTStateExeV10", "QNMTStateExe"};
    std::optional<trace::ContextScope> scope;
    QProcess target;
};

TEST_F(DebuggerController, HangDumpIsWrittenPrivatelyUnderThePrefix) {
    target.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(target.waitForStarted());
    DbgController controller;
    prepare(controller, QLatin1String(NorvaneDebugger::kShippedAccessCode));
    QList<qint32> ids{qint32(target.processId())};
    controller.GenerateHangDump(ids);
    const QStringList files = dumpFiles();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("QNMTStateExe_Hang_PID_") + QString::number(ids[0]) + "_"));
    QFile dump(QDir(dumps()).filePath(files[0]));
    EXPECT_GT(dump.size(), 0);
    EXPECT_TRUE(privateToUser(dump.fileName()));
}

TEST_F(DebuggerController, AHangDumpIsACompressedCoreOfTheProcessOwnMemory) {
    dumptest::DumpTargetProcess dumped(temp);
    ASSERT_TRUE(dumped.ready());
    DbgController controller;
    prepare(controller, QLatin1String(NorvaneDebugger::kShippedAccessCode));
    QList<qint32> ids{dumped.id()};
    // Its own cores would hold its mapped files too.
    QFile filter(QStringLiteral("/proc/%1/coredump_filter").arg(ids[0]));
    ASSERT_TRUE(filter.open(QIODevice::WriteOnly) && filter.write("0x3f") == 4);
    filter.close();
    const QByteArrayList before = coreExclusions(ids[0]);
    controller.GenerateHangDump(ids);
    // The raw core is gone: the dump alone is left.
    ASSERT_EQ(QDir(dumps()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    const QString path = QDir(dumps()).filePath(dumpFiles().value(0));
    QFile dump(path);
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    EXPECT_TRUE(dump.peek(2) == "\x1f\x8b");
    EXPECT_LT(dump.size(), 8 << 20);
    const QByteArray core = dumptest::gunzipped(path);
    EXPECT_TRUE(core.startsWith("\x7f" "ELF"));
    EXPECT_TRUE(core.contains(dumptest::kMarker));
    // Neither the mapped gigabyte nor the reserved three went in.
    EXPECT_LT(core.size(), 64 << 20);
    // The process's own cores leave out what they left out before, and no more.
    EXPECT_EQ(coreExclusions(ids[0]), before);
    ASSERT_TRUE(filter.open(QIODevice::ReadOnly));
    EXPECT_EQ(filter.readAll().trimmed(), "0000003f");
}

// The process's state letter in /proc ('T' stopped by a signal), '?' once it is gone.
char processState(qint64 processId) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
    if (!stat.open(QIODevice::ReadOnly)) return '?';
    const QByteArray line = stat.readAll();
    const QByteArray after = line.mid(line.lastIndexOf(')') + 1).trimmed();
    return after.isEmpty() ? '?' : after.front();
}

// A hung process held for support (kill -STOP), several threads waiting: the dump is written
// and the process is left as it was, stopped, and runs on when continued.
TEST_F(DebuggerController, AProcessStoppedByASignalIsDumpedAndLeftStoppedAndAlive) {
    target.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"), QStringLiteral("import threading, time\n"
                                                       "for _ in range(3): threading.Thread(target=time.sleep, args=(120,)).start()\n"
                                                       "print('ready', flush=True)\ntime.sleep(120)\n")});
    ASSERT_TRUE(target.waitForStarted() && target.waitForReadyRead(30000));
    const qint64 id = target.processId();
    ASSERT_EQ(::kill(pid_t(id), SIGSTOP), 0);
    for (int i = 0; i < 100 && processState(id) != 'T'; ++i) QThread::msleep(20);
    ASSERT_EQ(processState(id), 'T');
    DbgController controller;
    prepare(controller, QLatin1String(NorvaneDebugger::kShippedAccessCode));
    QList<qint32> ids{qint32(id)};
    controller.GenerateHangDump(ids);
    ASSERT_EQ(dumpFiles().size(), 1);
    EXPECT_GT(QFileInfo(QDir(dumps()).filePath(dumpFiles()[0])).size(), 0);
    EXPECT_EQ(processState(id), 'T') << "the dump ended or resumed the stopped process";
    ASSERT_EQ(::kill(pid_t(id), SIGCONT), 0);
    EXPECT_FALSE(target.waitForFinished(1000)) << "the process ended after the dump: " << target.exitStatus();
}

TEST_F(DebuggerController, TheAccessCodeComesFromTheUsersSettingsFile) {
    temp.write(QStringLiteral("PrivateSettings.ini"), "[Secrets]\r\nDebuggerAccessCode=11111111-2222-3333-4444-555555555555\r\n");
    QList<qint32> ids{qint32(QCoreApplication::applicationPid())};
    for (const QString& code : {QString(), QString::fromLatin1(NorvaneDebugger::kShippedAccessCode)}) {
        DbgController controller;
        prepare(controller, code);
        try {
            controller.GenerateHangDump(ids);
            ADD_FAILURE() << "accepted " << code.toStdString();
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), rt::err::PermissionDenied);
        }
    }
    EXPECT_TRUE(dumpFiles().isEmpty());
    EXPECT_TRUE(privateToUser(temp.file(QStringLiteral("PrivateSettings.ini"))));
}

// The dump at a fault is the hang dump's kind: a compressed core of the process's own memory.
TEST_F(DebuggerController, CrashModeWritesACompressedDumpWhenTheProcessFaults) {
    dumptest::DumpTargetProcess dumped(temp);
    ASSERT_TRUE(dumped.ready());
    DbgController controller;
    prepare(controller, QLatin1String(NorvaneDebugger::kShippedAccessCode));
    qint32 id = dumped.id();
    controller.AttachToProcess(id);
    ASSERT_TRUE(wintest::waitUntil([&] { return NorvaneDebugger::ProcessIsTraced(id); }, 30000));
    // Nothing in the dump folder, which the process monitor watches for crashes, before one.
    EXPECT_TRUE(dumpFiles().isEmpty());
    dumped.fault();
    EXPECT_TRUE(dumped.endedByAFault(120000));
    ASSERT_EQ(dumpFiles().size(), 1);
    EXPECT_TRUE(dumpFiles()[0].startsWith(QStringLiteral("QNMTStateExe_Crash_PID_") + QString::number(id) + "_"));
    const QString dump = QDir(dumps()).filePath(dumpFiles()[0]);
    // The raw core is gone: the dump alone is left.
    EXPECT_EQ(QDir(dumps()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(dump).fileName()});
    EXPECT_TRUE(privateToUser(dump));
    const QByteArray core = dumptest::gunzipped(dump);
    EXPECT_TRUE(core.startsWith("\x7f" "ELF"));
    EXPECT_TRUE(core.contains(dumptest::kMarker));
    EXPECT_LT(core.size(), 64 << 20);
}

TEST_F(DebuggerController, CrashModeLeavesNoDumpOfAProcessThatEndsWithoutAFault) {
    target.start(QStringLiteral("sleep"), {QStringLiteral("2")});
    ASSERT_TRUE(target.waitForStarted());
    DbgController controller;
    prepare(controller, QLatin1String(NorvaneDebugger::kShippedAccessCode));
    qint32 id = qint32(target.processId());
    controller.AttachToProcess(id);
    ASSERT_TRUE(wintest::waitUntil([&] { return NorvaneDebugger::ProcessIsTraced(id); }, 30000));
    EXPECT_TRUE(target.waitForFinished(30000));
    EXPECT_EQ(target.exitStatus(), QProcess::NormalExit);
    // Its debugger has gone with it, and left nothing.
    EXPECT_TRUE(wintest::waitUntil([&] { return !debuggerRunsOn(id); }, 30000));
    EXPECT_TRUE(QDir(dumps()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << dumpFiles().join(' ').toStdString();
}

}  // namespace
