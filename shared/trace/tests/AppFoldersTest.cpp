/*
 * Checks which application and module folders a component settles on, how it names itself, and how
 * time stamps and texts with nulls come out. The folder functions keep their first answer in the
 * component's state, so a test clears or sets the cached field before it calls them; otherwise the
 * files, events and environment it prepared would not be looked at. Failures are checked where
 * they surface, in the errors log or among the prompts the fixture recorded. The environment and
 * named events belong to the whole process, so a test that changes them puts them back.
 */
#include "TraceFixture.h"
#include "shared/trace/OwnFolders.h"
#include "platform/runtime/Clock.h"
#include "platform/win/Components.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/ModuleFolder.h"

#include <QCoreApplication>
#include <QDir>

using namespace modAppTrace;

namespace {

struct StampCase {
    QDateTime when;
    const char* expected;
};

TEST(SystemTimeStamp, KeepsLeadingZerosFromOneClockReading) {
    // The single-digit fields show the padding with zeros, hour 14 the 24-hour clock, and the last
    // millisecond of 1999 that nothing is rounded up into the next year.
    const StampCase cases[] = {
        {QDateTime(QDate(2011, 3, 7), QTime(9, 5, 3, 7)), "03-07-11 09:05:03.007"},
        {QDateTime(QDate(2011, 3, 7), QTime(14, 5, 9, 42)), "03-07-11 14:05:09.042"},
        {QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999)), "12-31-99 23:59:59.999"},
    };
    for (const StampCase& c : cases) {
        // The override lasts for one turn of the loop, so each case has its own fixed time.
        rt::ClockOverride clock([&] { return c.when; });
        EXPECT_EQ(SystemTimeStamp(), c.expected);
    }
}

TEST(StripNulls, CutsAtTheFirstNull) {
    EXPECT_EQ(StripNulls("plain"), "plain");
    // The null is joined as a QChar because a plain literal would end at it, and "cd" would never
    // reach the function.
    EXPECT_EQ(StripNulls(QString("ab") + QChar(0) + "cd"), "ab");
    EXPECT_EQ(StripNulls(QString(QChar(0)) + "rest"), "");
}

class AppFolders : public tracetest::TraceFixture {};

TEST_F(AppFolders, InstalledSystemUsesTheFolderBelowTheDataHomeAndCreatesIt) {
    state().appPath.reset();
    state().useSystemFolder = true;
    const QString expected = qEnvironmentVariable("QUILLON_APPDATA") + "/Norvane/QuillonMTV10";
    // The folder must be missing at first, or its presence below would not show that AppPath
    // created it.
    ASSERT_FALSE(QDir(expected).exists());
    EXPECT_EQ(AppPath(), expected);
    EXPECT_TRUE(QDir(expected).exists());
    // Cached: removing the folder does not change the answer and nothing recreates it.
    QDir(expected).removeRecursively();
    EXPECT_EQ(AppPath(), expected);
    EXPECT_FALSE(QDir(expected).exists());
}

TEST_F(AppFolders, AProgramOutsideTheSystemUsesItsOwnFolderUnlessADataHomeIsChosen) {
    state().appPath.reset();
    state().useSystemFolder = false;
    // The chosen data home wins although the component is marked as outside the system.
    EXPECT_EQ(AppPath(), qEnvironmentVariable("QUILLON_APPDATA") + "/Norvane/QuillonMTV10");

    const QByteArray chosen = qgetenv("QUILLON_APPDATA");
    qunsetenv("QUILLON_APPDATA");
    // The call above cached its folder; without this reset the next one would return it and not
    // notice that the variable is gone.
    state().appPath.reset();
    EXPECT_EQ(AppPath(), QCoreApplication::applicationDirPath());
    // Later tests read this variable too. A failed EXPECT does not leave the test, so this line is
    // still reached.
    qputenv("QUILLON_APPDATA", chosen);
}

TEST_F(AppFolders, TheEditorsEventMakesAToolUseTheSystemFolderWithoutLeavingTheEventBehind) {
    EXPECT_FALSE(InQuillonDevEnv());
    // Asking for the event must not create it, or the first question would make the next one come
    // out true.
    EXPECT_FALSE(win::namedObjectExists("NorvaneDevEnvHandle"));
    const win::HANDLE editor = win::CreateEvent(false, false, "NorvaneDevEnvHandle");
    ASSERT_NE(editor, 0u);
    EXPECT_TRUE(InQuillonDevEnv());
    state().useSystemFolder.reset();
    EXPECT_TRUE(UseQuillonAppPath());
    // A named event lives until its last handle is closed. That the name is gone afterwards shows
    // that InQuillonDevEnv kept no handle of its own.
    win::CloseHandle(editor);
    EXPECT_FALSE(win::namedObjectExists("NorvaneDevEnvHandle"));
    // The answer was cached while the editor ran.
    EXPECT_TRUE(UseQuillonAppPath());
}

TEST_F(AppFolders, MissingModulePathFileFallsBackWithOneLoggedReport) {
    state().modulePath.reset();
    state().useSystemFolder = true;
    EXPECT_EQ(ModulePath(), QCoreApplication::applicationDirPath());
    // The second call must not report again: another failed look at the file would make the count
    // below 2.
    EXPECT_EQ(ModulePath(), QCoreApplication::applicationDirPath());
    const QString errors = read(app("Errors/Mar07_1405Errors.log"));
    EXPECT_EQ(errors.count("<error>"), 1) << errors.toStdString();
    EXPECT_TRUE(errors.contains("<severity>2</severity>"));
    EXPECT_TRUE(errors.contains("<member>QuillonPathVal</member>"));
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(AppFolders, ModulePathFileAndVersionGiveTheirFirstField) {
    state().modulePath.reset();
    state().useSystemFolder = true;
    // The quotes, the comma and the second field test the cut: only the folder between the quotes
    // may come back. In the same way "10.0.12, build" gives "10.0.12".
    write(app("ModulePath.txt"), ("\"" + moduleFolder + "\",other\r\n").toUtf8());
    write(moduleFolder + "/version.txt", "10.0.12, build\r\n");
    EXPECT_EQ(ModulePath(), moduleFolder);
    EXPECT_EQ(Version(), "10.0.12");
}

// The tests run beside the editor's program, as a copy of the installed programs does: its
// module folder is its own, whichever folder another installation's editor wrote last.
TEST_F(AppFolders, AProgramOfAnInstallationTakesItsOwnFolderAsModuleFolder) {
    // The case depends on the editor's file lying beside the test program, so the test stops here
    // without it.
    ASSERT_TRUE(QFile::exists(QCoreApplication::applicationDirPath() + "/QuillonMT"));
    state().modulePath.reset();
    state().useSystemFolder = true;
    write(app("ModulePath.txt"), ("\"" + moduleFolder + "\"\r\n").toUtf8());
    // ModulePath still follows the file, which names another folder, while the two functions below
    // go by where the program itself lies.
    EXPECT_EQ(ModulePath(), moduleFolder);
    EXPECT_EQ(OwnModulePath(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath());
}

// The platform knows nothing of contexts: it reads the running one, and enters one, through
// what this module installs.
TEST_F(AppFolders, ThePlatformFollowsTheRunningComponentAndItsModuleFolder) {
    state().modulePath = moduleFolder;
    trace::Context editor("QuillonMT", "QuillonMT");
    // The two contexts get different module folders, so the folder returned tells which context is
    // running.
    editor.appTrace().modulePath = app("editor");
    EXPECT_EQ(win::currentComponent(), &component);
    EXPECT_EQ(win::moduleFolder(), moduleFolder);
    {
        const win::ComponentScope entered(&editor);
        EXPECT_EQ(&trace::current(), &editor);
        EXPECT_EQ(win::moduleFolder(), app("editor"));
        // A null component means the process's own context. Both scopes end at the brace, the
        // inner one first, which brings the fixture's component back.
        const win::ComponentScope process(nullptr);
        EXPECT_EQ(&trace::current(), &trace::processContext());
    }
    EXPECT_EQ(&trace::current(), &component);
    EXPECT_EQ(win::moduleFolder(), moduleFolder);
}

TEST_F(AppFolders, MissingVersionFileIsReportedToTheUser) {
    EXPECT_EQ(Version(), "");
    // ASSERT rather than EXPECT, because the next line reads the first prompt and there must be
    // one.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains("File not found"));
}

TEST_F(AppFolders, ComponentNameCarriesTheSuffix) {
    EXPECT_EQ(ComponentName(), "QNMTStateExe");
    // The name was already built and cached above, so this also checks that a new suffix replaces
    // it.
    SetComponentSuffix("2");
    EXPECT_EQ(ComponentName(), "QNMTStateExe2");
    EXPECT_EQ(AppName(), "Quillon");
    EXPECT_EQ(CrashHandlerFile(), app("CrashHandler.txt"));
}

}  // namespace
