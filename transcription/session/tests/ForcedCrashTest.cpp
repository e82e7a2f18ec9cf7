// The developer settings' forced crash: the session's crash test faults the process for real,
// and the crash handler the program installed dumps it and writes its report.
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

TEST(ForcedCrash, TheSessionsCrashTestEndsTheProcessThroughTheCrashHandler) {
    testsupport::TempFolder folder;
    QDir().mkpath(folder.file("Logs"));
    QDir().mkpath(folder.file("Dumps"));
    folder.write("CurrentLogRoot.txt", "Dec28_0300\r\n");
    folder.write("CurrentUtteranceID.txt", "\r\n");

    QProcess peer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QUILLON_DEBUG_OUTPUT", "stderr");
    peer.setProcessEnvironment(env);
    peer.start(testsupport::binaryFolder() + "/forced_crash_peer", {"AppPath=" + folder.path()});
    ASSERT_TRUE(peer.waitForStarted());
    const qint64 pid = peer.processId();
    ASSERT_TRUE(peer.waitForFinished(90000));
    EXPECT_EQ(peer.exitStatus(), QProcess::CrashExit) << "the process ends by its fault, not by a return";

    const QString output = QString::fromLocal8Bit(peer.readAllStandardError());
    EXPECT_TRUE(output.contains("Entering Exception Filter")) << output.toStdString();
    EXPECT_EQ(QDir(folder.file("Dumps")).entryList(QDir::Files),
              QStringList{QStringLiteral("Crash_Dec28_0300_forced_crash_peer_PID_%1.dmp").arg(pid)});
    QFile log(folder.file("Logs/Dec28_0300.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString report = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(report.contains("Exception info for crash in forced_crash_peer")) << report.toStdString();
    EXPECT_TRUE(report.contains("Exception 0xC0000005 (SEGV")) << "an access violation";
}

}  // namespace
