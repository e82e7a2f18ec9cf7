/*
 * Checks the names of priority classes and thread levels, the base priority worked out from the
 * two, and the calls that read and change them. The plain functions are tested with tables, while
 * the fixture's tests work mainly on a suspended child process. Settings are read back through the
 * win layer and messages through the log text. A user may lack the right to raise a priority, so
 * the test that needs it skips itself. The last test leaves the change to a separate program.
 */
#include "shared/toolkit/modPrioritySDK.h"
#include "ComponentLogs.h"

#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

using namespace modPrioritySDK;

TEST(PriorityNames, ClassesAndLevels) {
    // A class that has no name in the function, such as 16384 or 32768, comes back as its plain
    // digits, and so does 0.
    const std::pair<win::DWORD, const char*> classes[] = {
        {64, "IDLE_PRIORITY_CLASS"},   {16384, "16384"}, {32, "NORMAL_PRIORITY_CLASS"}, {32768, "32768"},
        {128, "HIGH_PRIORITY_CLASS"}, {256, "REALTIME_PRIORITY_CLASS"}, {0, "0"}};
    for (const auto& [value, text] : classes) EXPECT_EQ(sfnProcessPriorityClass(value), QString::fromLatin1(text));

    // A known level shows its number in parentheses before the name, an unknown one only the
    // number with its sign: 2 gives "(2) THREAD_PRIORITY_HIGHEST", 3 gives "3".
    const std::pair<qint32, const char*> levels[] = {{15, "(15) THREAD_PRIORITY_TIME_CRITICAL"},
                                                     {2, "(2) THREAD_PRIORITY_HIGHEST"},
                                                     {1, "(1) THREAD_PRIORITY_ABOVE_NORMAL"},
                                                     {0, "(0) THREAD_PRIORITY_NORMAL"},
                                                     {-1, "(-1) THREAD_PRIORITY_BELOW_NORMAL"},
                                                     {-2, "(-2) THREAD_PRIORITY_LOWEST"},
                                                     {-15, "(-15) THREAD_PRIORITY_IDLE"},
                                                     {3, "3"},
                                                     {-7, "-7"}};
    for (const auto& [value, text] : levels) EXPECT_EQ(sfnThreadPriorityLevel(value), QString::fromLatin1(text));
}

// The high class at the lowest level is the highest safe combination.
TEST(PriorityDanger, BasePriorityAboveElevenIsDangerous) {
    struct Row {
        win::DWORD priorityClass;
        qint32 level;
        qint32 base;
    };
    // Normal class stands at 8 and the level is added, so level 2 gives 10. The high class gives
    // 11 at level -2 and 12 at -1, which crosses the limit. Levels 15 and -15 are not added but
    // fix the result: 15 and 1, or 31 and 16 in the realtime class. Class 0 counts as normal. The
    // error value of a level read gives 15, so an unreadable level falls on the dangerous side.
    const Row rows[] = {
        {win::NORMAL_PRIORITY_CLASS, 0, 8},          {win::BELOW_NORMAL_PRIORITY_CLASS, 0, 6},
        {win::IDLE_PRIORITY_CLASS, -15, 1},          {win::NORMAL_PRIORITY_CLASS, 2, 10},
        {win::ABOVE_NORMAL_PRIORITY_CLASS, 1, 11},   {win::ABOVE_NORMAL_PRIORITY_CLASS, 2, 12},
        {win::HIGH_PRIORITY_CLASS, -2, 11},          {win::HIGH_PRIORITY_CLASS, -1, 12},
        {win::NORMAL_PRIORITY_CLASS, 15, 15},        {win::IDLE_PRIORITY_CLASS, 15, 15},
        {win::REALTIME_PRIORITY_CLASS, -15, 16},     {win::REALTIME_PRIORITY_CLASS, 0, 24},
        {win::REALTIME_PRIORITY_CLASS, 15, 31},      {0, 0, 8},
        {win::NORMAL_PRIORITY_CLASS, win::THREAD_PRIORITY_ERROR_RETURN, 15},
    };
    for (const Row& r : rows) EXPECT_EQ(lfnBasePriority(r.priorityClass, r.level), r.base) << r.priorityClass << "/" << r.level;
}

// GoogleTest builds the fixture anew for each test, so each gets its own child and does not see
// priorities set by another.
class Priority : public testing::Test, protected toolkittest::ComponentLogs {
protected:
    // A child of ours, held suspended so nothing but these calls changes its priority.
    void SetUp() override {
        win::STARTUPINFO startup;
        // The quotes keep the program path in one piece if the folder name contains blanks.
        const QString line = QLatin1Char('"') + testsupport::binaryFolder() + QStringLiteral("/toolkit_peer\" SLEEPMS=5000");
        // A failed ASSERT in SetUp keeps GoogleTest from running the test body, so no test works
        // on a child that was not started.
        ASSERT_TRUE(win::CreateProcess(QString(), line, false, win::NORMAL_PRIORITY_CLASS | win::CREATE_SUSPENDED,
                                       QString(), startup, child));
    }
    // The child is not resumed by the tests and so cannot end by itself; it has to be terminated
    // while its process handle is still open.
    void TearDown() override {
        win::TerminateProcess(child.hProcess, 1);
        win::CloseHandle(child.hThread);
        win::CloseHandle(child.hProcess);
    }
    // A refusal shows only as growth of the list, so the caller has to take its size before the
    // call it wants to judge.
    bool refused(qsizetype before) const { return win::priorityRefusals().size() > before; }

    win::PROCESS_INFORMATION child;
};

// What any user may do: lower another process's priority, and its thread's.
TEST_F(Priority, LoweredSettingsOnAnotherProcessAreNotDangerous) {
    SetProcessBelowNormalPriority(child.hProcess, child.hThread);
    EXPECT_EQ(win::GetPriorityClass(child.hProcess), win::BELOW_NORMAL_PRIORITY_CLASS);
    // The class was lowered alone; the level stays normal, which gives base priority 6.
    EXPECT_EQ(win::GetThreadPriority(child.hThread), win::THREAD_PRIORITY_NORMAL);
    EXPECT_FALSE(bfnPriorityIsDangerous(child.hProcess, child.hThread));
    // LOWEST takes 2 off the 6 of the lowered class, so the base priority falls further below the
    // limit.
    SetThreadPriorityLevel(win::THREAD_PRIORITY_LOWEST, child.hThread);
    EXPECT_EQ(win::GetThreadPriority(child.hThread), win::THREAD_PRIORITY_LOWEST);
    EXPECT_FALSE(bfnPriorityIsDangerous(child.hProcess, child.hThread));
}

// Raising a priority takes the right to (root has it); a user without it is refused before
// any check.
TEST_F(Priority, RaisedSettingsOnAnotherProcessAndTheDangerTest) {
    const qsizetype refusals = win::priorityRefusals().size();
    SetHighestSafePriority(child.hProcess, child.hThread, true);
    // The skip leaves the test here, since the checks below expect the high class to be in force.
    if (refused(refusals)) GTEST_SKIP() << "this user may not raise a priority";
    EXPECT_EQ(win::GetPriorityClass(child.hProcess), win::HIGH_PRIORITY_CLASS);
    EXPECT_EQ(win::GetThreadPriority(child.hThread), win::THREAD_PRIORITY_LOWEST);
    EXPECT_FALSE(bfnPriorityIsDangerous(child.hProcess, child.hThread));

    // With the high class still set, raising the level from LOWEST to HIGHEST lifts the base
    // priority from 11 to 15.
    SetThreadPriorityLevel(win::THREAD_PRIORITY_HIGHEST, child.hThread);
    EXPECT_TRUE(bfnPriorityIsDangerous(child.hProcess, child.hThread));
    // Leaving the high class is enough to end the danger: the normal class reaches only 10 even at
    // level HIGHEST.
    SetNormalPriority(child.hProcess, child.hThread);
    EXPECT_FALSE(bfnPriorityIsDangerous(child.hProcess, child.hThread));
    EXPECT_EQ(win::GetPriorityClass(child.hProcess), win::NORMAL_PRIORITY_CLASS);
}

TEST_F(Priority, AProcessHandleWithoutItsThreadIsRefusedAndLogged) {
    // Sets a class other than normal first, so that a wrongly accepted call on the next line would
    // show.
    SetProcessBelowNormalPriority(child.hProcess, child.hThread);
    SetNormalPriority(child.hProcess);
    EXPECT_EQ(win::GetPriorityClass(child.hProcess), win::BELOW_NORMAL_PRIORITY_CLASS) << "nothing changed";
    // The child's base priority is only 6, but without the thread handle it cannot be judged, and
    // the answer is then the cautious one.
    EXPECT_TRUE(bfnPriorityIsDangerous(child.hProcess));
    const QString logs = logsText();
    for (const char* source : {"modPrioritySDK.SetNormalPriority", "modPrioritySDK.bfnPriorityIsDangerous"}) {
        EXPECT_TRUE(logs.contains(QString::fromLatin1(source))) << source;
    }
    EXPECT_TRUE(logs.contains(QStringLiteral("hProcessHandle specified but hThreadHandle isn't.")));
}

TEST_F(Priority, ThreadLevelTracesItsSettingAndOnlyOnRequestBeforeAndAfter) {
    // Without a handle the calling thread is meant; normal is the level set here.
    SetThreadPriorityLevel(win::THREAD_PRIORITY_NORMAL);
    QString logs = logsText();
    EXPECT_TRUE(logs.contains(QStringLiteral("SetThreadPriorityLevel: Setting thread to 0: (0) THREAD_PRIORITY_NORMAL")));
    // This has to be checked before the calls below, which ask for the before and after texts and
    // put them in the log.
    EXPECT_FALSE(logs.contains(QStringLiteral("Priority before: ")));

    SetThreadPriorityLevel(win::THREAD_PRIORITY_LOWEST, child.hThread, true);
    // Unlike SetNormalPriority, this call changes only the class and accepts a process handle
    // without a thread handle.
    SetProcessPriorityClass(win::IDLE_PRIORITY_CLASS, child.hProcess, true);
    logs = logsText();
    EXPECT_EQ(win::GetPriorityClass(child.hProcess), win::IDLE_PRIORITY_CLASS);
    // The texts describe the calling process and thread, which did not change; whatever
    // priority the test run started at (a lowered one under nice, say).
    const QString own = QStringLiteral("Priority Class: ") + sfnProcessPriorityClass(win::GetPriorityClass(win::GetCurrentProcess())) +
                        QStringLiteral(". Thread Priority: ") + sfnThreadPriorityLevel(win::GetThreadPriority(win::GetCurrentThread()));
    const QString unchanged = QStringLiteral("Priority before: ") + own + QStringLiteral("\r\nPriority after: ") + own;
    EXPECT_TRUE(logs.contains(QStringLiteral("SetThreadPriority: ") + unchanged)) << logs.toStdString();
    EXPECT_TRUE(logs.contains(QStringLiteral("SetProcessPriorityClass: ") + unchanged));
    // getpriority returns the nice value, where a negative number means a raised priority; a run
    // started that way leaves out this check.
    if (::getpriority(PRIO_PROCESS, 0) >= 0) {
        EXPECT_FALSE(bfnPriorityIsDangerous()) << "the test runs at normal priority or below";
    }
}

// A thread handle alone is passed over: the program changes its own process and thread.
TEST(PriorityOwnProcess, AThreadHandleAloneIsIgnored) {
    // The change is made in a separate program, so the lowered class does not stay with the test
    // process and affect later tests.
    QProcess peer;
    peer.start(testsupport::binaryFolder() + QStringLiteral("/toolkit_peer"),
               {QStringLiteral("BELOWNORMAL=987654 SHOWPRIORITY=-")});
    ASSERT_TRUE(peer.waitForFinished(10000));
    // The class is lowered and the level is still 0, so the given thread handle did not keep the
    // program from changing its own class.
    EXPECT_TRUE(QString::fromUtf8(peer.readAllStandardOutput()).contains(QStringLiteral("class=16384 level=0")));
}

}  // namespace
