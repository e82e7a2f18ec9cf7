// A test's folder goes whole: nothing of it is left behind once the folder is gone, also
// what lies outside it on its behalf and what a program the test started would write later;
// unless the process keeps its spent folders, where each goes emptied.
#include "platform/win/RuntimeFolder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <spawn.h>

extern char** environ;

namespace {

// A data home too deep for the sockets' paths has its runtime folder outside it, which a
// test's folder takes with it: a suite run must not leave one behind for each such test.
TEST(TempFolder, TakesARuntimeFolderOutsideItsDataHomeWithIt) {
    testsupport::TempFolder outer;
    const QByteArray temporaries = qgetenv("TMPDIR");
    const QString deep = outer.file(QStringLiteral("a-folder-deep-enough-that-its-sockets-paths-would-be-too-long"));
    ASSERT_TRUE(QDir().mkpath(deep));
    qputenv("TMPDIR", QFile::encodeName(deep));
    QString runtime;
    {
        testsupport::TempFolder home;
        runtime = win::runtimeFolder();
        EXPECT_FALSE(runtime.startsWith(deep)) << qPrintable(runtime);
        EXPECT_TRUE(QFileInfo(runtime).isDir());
    }
    EXPECT_FALSE(QFileInfo::exists(runtime)) << qPrintable(runtime);
    if (temporaries.isEmpty()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", temporaries);
}

// The code under test starts helpers it does not wait for (a route probe after a failure on
// the wire); one still running when the test ends would make the data home again.
TEST(TempFolder, EndsAProgramStartedMeanwhileBeforeItGoes) {
    QString home;
    {
        testsupport::TempFolder folder;
        home = QString::fromLocal8Bit(qgetenv("QUILLON_APPDATA"));
        const char* script = "sleep 0.3; mkdir -p \"$QUILLON_APPDATA/Logs\"";
        const char* argv[] = {"sh", "-c", script, nullptr};
        pid_t pid = -1;
        ASSERT_EQ(::posix_spawnp(&pid, "sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    }
    QThread::msleep(600);
    EXPECT_FALSE(QFileInfo::exists(home)) << qPrintable(home);
}

// A bench that times what each of its folders does keeps them, emptied, until its run ends;
// told no place, folders go again.
TEST(TempFolder, GoesEmptiedIntoTheSpentFoldersWhileTheyAreKept) {
    testsupport::TempFolder run;
    const QString spent = run.file(QStringLiteral("spent"));
    const auto endedWithALog = [](const QString& keptIn) {
        testsupport::TempFolder::keepSpentFoldersIn(keptIn);
        testsupport::TempFolder folder;
        folder.write(QStringLiteral("Logs/detail.log"), "a line\r\n");
        return folder.path();
    };
    const QString kept = endedWithALog(spent);
    const QString removed = endedWithALog({});
    const QFileInfo log(spent + '/' + QFileInfo(kept).fileName() + QStringLiteral("/Logs/detail.log"));
    EXPECT_TRUE(log.exists()) << qPrintable(log.filePath());
    EXPECT_EQ(log.size(), 0);
    EXPECT_FALSE(QFileInfo::exists(kept)) << qPrintable(kept);
    EXPECT_FALSE(QFileInfo::exists(removed)) << qPrintable(removed);
    EXPECT_EQ(QDir(spent).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

}  // namespace
