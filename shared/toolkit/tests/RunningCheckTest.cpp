#include "shared/toolkit/modRunningCheck.h"
#include "shared/toolkit/QuillonUtils.h"
#include "ComponentLogs.h"

#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"
#include "platform/win/RuntimeFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>

namespace {

class RunningCheck : public testing::Test, protected toolkittest::ComponentLogs {
protected:
    void TearDown() override {
        for (const win::PROCESS_INFORMATION& p : started) {
            win::TerminateProcess(p.hProcess, 1);
            win::WaitForProcess(p.hProcess, 5000);
            win::CloseHandle(p.hProcess);
        }
    }
    // The test program under another name in the folder, as a stand-in for that program.
    QString standIn(const QString& name) const {
        const QString path = tmp.file(name);
        QFile::copy(testsupport::binaryFolder() + QStringLiteral("/toolkit_peer"), path);
        return path;
    }
    void start(const QString& program, const QString& pairs) {
        win::STARTUPINFO startup;
        win::PROCESS_INFORMATION info;
        ASSERT_TRUE(win::CreateProcess(QString(), QLatin1Char('"') + program + QStringLiteral("\" ") + pairs, false,
                                       win::NORMAL_PRIORITY_CLASS, QString(), startup, info));
        win::CloseHandle(info.hThread);
        started.push_back(info);
    }
    QString templateFile() const { return tmp.file(QStringLiteral("NorvaneQuillon8.dot")); }
    // Starts a program that holds the template open and waits until it does.
    void holdTemplate() {
        start(testsupport::binaryFolder() + QStringLiteral("/toolkit_peer"),
              QStringLiteral("HOLD=") + templateFile() + QStringLiteral(" SLEEPMS=10000"));
        QElapsedTimer waited;
        waited.start();
        while (!modRunningCheck::FileInUse(templateFile()) && waited.elapsed() < 5000) QThread::msleep(20);
        ASSERT_TRUE(modRunningCheck::FileInUse(templateFile()));
    }
    QString helperRuns() const { return QString::fromUtf8(tmp.read(QStringLiteral("logs/Test.log"))); }

    std::vector<win::PROCESS_INFORMATION> started;
};

// One test, in order, since a stand-in editor would be seen by any check running beside it.
TEST_F(RunningCheck, SeesTheEditorAndItsTemplateInUse) {
    // Stand-ins that other tests started may still be on their way out.
    QElapsedTimer waited;
    waited.start();
    while (QuillonUtils::QuillonProcessesRunning() != 0 && waited.elapsed() < 5000) QThread::msleep(50);
    if (QuillonUtils::QuillonProcessesRunning() != 0) GTEST_SKIP() << "an editor of another run is up";
    standIn(QStringLiteral("NvUninstall"));
    EXPECT_FALSE(modRunningCheck::bfnQuillonRunning(tmp.path())) << "nothing runs, no template";
    EXPECT_FALSE(helperRuns().contains(QStringLiteral("uninstall helper ran")));

    tmp.write(QStringLiteral("NorvaneQuillon8.dot"), "template");
    EXPECT_FALSE(modRunningCheck::bfnQuillonRunning(tmp.path())) << "a template nobody holds";
    holdTemplate();
    EXPECT_TRUE(modRunningCheck::bfnQuillonRunning(tmp.path()));
    EXPECT_EQ(helperRuns().count(QStringLiteral("uninstall helper ran")), 1);
    EXPECT_TRUE(logsText().contains(QStringLiteral("modRunningCheck.bfnQuillonRunning: NorvaneQuillon8.dot in use.")));

    start(standIn(QStringLiteral("QuillonMT")), QStringLiteral("SLEEPMS=10000"));
    EXPECT_NE(QuillonUtils::QuillonProcessesRunning(), 0);
    EXPECT_TRUE(modRunningCheck::bfnQuillonRunning(tmp.path()));
    EXPECT_TRUE(logsText().contains(QStringLiteral("modRunningCheck.bfnQuillonRunning: Processes are running.")));
    EXPECT_EQ(helperRuns().count(QStringLiteral("uninstall helper ran")), 1) << "running processes answer first";
}

// On a machine several users share, or with the demo's editor beside a test's, only the
// user's own programs of the same application folder count.
TEST_F(RunningCheck, CountsOnlyTheUsersProgramsOfThisApplicationFolder) {
    const qint64 me = qint64(::getuid());
    const QString here = QDir::cleanPath(win::runtimeFolder());
    const auto row = [](win::DWORD id, const char* program, const QString& folder, qint64 user) {
        return win::ProcessTableRow{{id, 1, QString::fromLatin1(program), folder}, user};
    };
    const QList<win::ProcessTableRow> others = {
        row(win::GetCurrentProcessId(), "QuillonMT", here, me),
        row(40001, "QuillonMT", here, me + 1),                      // another user's editor
        row(40002, "QuillonMT.exe", here + QStringLiteral("x"), me),  // an editor of another folder
        row(40003, "QuillonMT", QString(), me),                      // environment unreadable
        row(40004, "bash", here, me),
    };
    {
        win::ProcessTableOverride table(others);
        EXPECT_EQ(QuillonUtils::QuillonProcessesRunning(), 0);
        EXPECT_FALSE(QuillonUtils::QNMTAlreadyRunning());
        EXPECT_FALSE(modRunningCheck::bfnQuillonRunning(tmp.path()));
    }
    // Among them, a second editor of the user's and of this folder is the one that counts.
    win::ProcessTableOverride table(others + QList<win::ProcessTableRow>{row(40005, "QuillonMT.exe", here, me)});
    EXPECT_EQ(QuillonUtils::EditorProcessesOfThisFolder(), QList<quint32>{40005});
    EXPECT_TRUE(QuillonUtils::QNMTAlreadyRunning());
    EXPECT_TRUE(modRunningCheck::bfnQuillonRunning(tmp.path()));
}

TEST_F(RunningCheck, AStandInOfTheUsersOwnFolderCountsAndOneOfAnotherFolderDoesNot) {
    const QString program = standIn(QStringLiteral("QNMTStateExe"));
    // Started, and running as the stand-in's program (past its exec).
    const auto startAndWait = [&] {
        start(program, QStringLiteral("SLEEPMS=10000"));
        const win::DWORD id = win::GetProcessId(started.back().hProcess);
        QElapsedTimer waited;
        waited.start();
        const auto runsAsStandIn = [&] {
            const QList<win::ProcessEntry> all = win::enumerateProcesses();
            return std::any_of(all.begin(), all.end(), [&](const win::ProcessEntry& p) {
                return p.processId == id && p.exeFile == QLatin1String("QNMTStateExe");
            });
        };
        while (!runsAsStandIn() && waited.elapsed() < 5000) QThread::msleep(20);
        EXPECT_TRUE(runsAsStandIn());
        return id;
    };
    const QByteArray mine = qgetenv("QUILLON_APPDATA");
    qputenv("QUILLON_APPDATA", tmp.file(QStringLiteral("elsewhere")).toUtf8());
    const win::DWORD elsewhere = startAndWait();
    qputenv("QUILLON_APPDATA", mine);
    EXPECT_FALSE(QuillonUtils::EditorProcessesOfThisFolder().contains(elsewhere));
    // Its start is recorded in the other folder, so the platform would not end it from here.
    ::kill(pid_t(elsewhere), SIGKILL);
    const win::DWORD here = startAndWait();
    EXPECT_TRUE(QuillonUtils::EditorProcessesOfThisFolder().contains(here));
}

TEST_F(RunningCheck, OnlyASharingConflictCountsAsInUse) {
    EXPECT_FALSE(modRunningCheck::FileInUse(templateFile())) << "missing";
    tmp.write(QStringLiteral("NorvaneQuillon8.dot"), "template");
    EXPECT_FALSE(modRunningCheck::FileInUse(templateFile())) << "nobody holds it";
    QFile::setPermissions(templateFile(), QFile::ReadOwner);
    EXPECT_FALSE(modRunningCheck::FileInUse(templateFile())) << "read-only";
    QFile::setPermissions(templateFile(), QFile::ReadOwner | QFile::WriteOwner);
    holdTemplate();
}

}  // namespace
