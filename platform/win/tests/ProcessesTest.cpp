/*
 * Checks starting, waiting for, prioritising, listing and ending processes against real children.
 * Most are the peer program, whose arguments tell it what to do; it writes what it saw into files
 * that the test reads once the child has ended or polls for with waitUntil. Some tests fork
 * directly, where they need a child that stays uncollected or one that gives up its own rights.
 * The state letter in /proc serves as a witness independent of the functions under test.
 */
#include "platform/win/tests/Peer.h"

#include "platform/win/Files.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/ProcessRecord.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QElapsedTimer>
#include <QThread>

#include <sys/wait.h>
#include <unistd.h>

using namespace win;
using wintest::endPeer;
using wintest::peerProgram;
using wintest::readFile;
using wintest::startPeer;
using wintest::waitUntil;

namespace {

// The letter follows the program name, which stands in brackets and may hold blanks or brackets
// itself, so the search starts from the last ')'. In "12 (a) b) S 1" that is the bracket before S,
// and adding 2 steps over it and the blank. A process no longer listed gives an empty answer.
QByteArray processState(DWORD pid) {
    const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
    return stat.mid(stat.lastIndexOf(')') + 2, 1);
}

// A window of another process counts while its process runs: the watch must see the end
// at once, before the process is collected (a zombie holds its id), and after.
TEST(Processes, AWatchedProcessCountsAsRunningUntilItEndsAndNotAfterwardsCollectedOrNot) {
    // The pipe holds the child back: its read returns only when the write end is closed, so the
    // test decides when the child ends.
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    const pid_t child = ::fork();
    // The child has to close its own copy of the write end first, or its read would never see the
    // end of the pipe.
    if (child == 0) {
        ::close(gate[1]);
        char byte;
        (void)!::read(gate[0], &byte, 1);
        ::_exit(0);
    }
    ::close(gate[0]);
    // This one watch is asked in all three states: running, ended but uncollected, and collected.
    // The new watches made further down show that one begun too late answers the same.
    const detail::ProcessWatch watch{DWORD(child)};
    EXPECT_TRUE(watch.alive());
    EXPECT_TRUE(watch.alive());  // asking leaves the watch as it was
    ::close(gate[1]);
    // Z marks a process that has ended but has not been waited for. The waitpid comes later, so
    // the child stays in that state for the next two checks.
    ASSERT_TRUE(waitUntil([&] { return processState(DWORD(child)) == "Z"; }));
    EXPECT_FALSE(watch.alive());
    EXPECT_FALSE(detail::ProcessWatch(DWORD(child)).alive());
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_FALSE(watch.alive());
    EXPECT_FALSE(detail::ProcessWatch(DWORD(child)).alive());
    // The process watched need not be a child: this is the test itself.
    EXPECT_TRUE(detail::ProcessWatch(DWORD(::getpid())).alive());
}

TEST(Processes, ASuspendedChildWithAPriorityRunsOnlyAfterResumeAndItsExitCodeIsRead) {
    testsupport::TempFolder folder;
    const QString marker = folder.file(QStringLiteral("ran"));
    const QString nice = folder.file(QStringLiteral("nice"));
    STARTUPINFO startup;
    PROCESS_INFORMATION info;
    ASSERT_TRUE(CreateProcess(QString(),
                              QStringLiteral("\"%1\" write=%2:yes nice=%3 exit=7").arg(peerProgram(), marker, nice),
                              true, NORMAL_PRIORITY_CLASS | CREATE_SUSPENDED, QString(), startup, info));
    // The pause gives a child that was not really held back the time to write its marker; without
    // it the missing file would prove little.
    QThread::msleep(100);
    EXPECT_FALSE(QFile::exists(marker));
    // T is the state letter of a stopped process.
    EXPECT_EQ(processState(info.dwProcessId), "T");
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeProcess(info.hProcess, code));
    EXPECT_EQ(code, STILL_ACTIVE);

    ASSERT_TRUE(SetThreadPriority(info.hThread, THREAD_PRIORITY_LOWEST));
    EXPECT_EQ(GetThreadPriority(info.hThread), THREAD_PRIORITY_LOWEST);
    // The answer is the suspend count before the call, so 1 means there was a single suspension
    // and it is now lifted.
    EXPECT_EQ(ResumeThread(info.hThread), 1u);
    ASSERT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
    EXPECT_TRUE(QFile::exists(marker));
    // The lowest level within the normal class shows as a nice value of 4.
    EXPECT_EQ(readFile(nice), "4");  // its first instruction already ran at the lowered level
    ASSERT_TRUE(GetExitCodeProcess(info.hProcess, code));
    EXPECT_EQ(code, 7u);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
}

TEST(Processes, AChildReadsBackTheClassAndLevelItsStarterSet) {
    testsupport::TempFolder folder;
    const struct {
        DWORD priorityClass;
        int level;
    } cases[] = {
        {NORMAL_PRIORITY_CLASS, THREAD_PRIORITY_LOWEST},       {NORMAL_PRIORITY_CLASS, THREAD_PRIORITY_BELOW_NORMAL},
        {BELOW_NORMAL_PRIORITY_CLASS, THREAD_PRIORITY_NORMAL}, {BELOW_NORMAL_PRIORITY_CLASS, THREAD_PRIORITY_LOWEST},
        {IDLE_PRIORITY_CLASS, THREAD_PRIORITY_NORMAL},         {IDLE_PRIORITY_CLASS, THREAD_PRIORITY_LOWEST},
    };
    for (const auto& c : cases) {
        // The pair is part of the file name, so a child that writes nothing cannot pass on the
        // result of the case before.
        const QString out = folder.file(QStringLiteral("priority-%1-%2").arg(c.priorityClass).arg(c.level));
        // It starts suspended so that class and level are both in place before it reads them; a
        // running child could report the values it started with.
        auto child = startPeer({QStringLiteral("priority=") + out}, CREATE_SUSPENDED);
        ASSERT_TRUE(SetPriorityClass(child.hProcess, c.priorityClass));
        ASSERT_TRUE(SetThreadPriority(child.hThread, c.level));
        ResumeThread(child.hThread);
        WaitForSingleObject(child.hProcess, 10000);
        endPeer(child);
        EXPECT_EQ(readFile(out), QByteArray::number(c.priorityClass) + ' ' + QByteArray::number(c.level))
            << c.priorityClass << " " << c.level;
    }
}

TEST(Processes, AChildStartedHiddenKnowsIt) {
    testsupport::TempFolder folder;
    for (const bool hide : {true, false}) {
        const QString out = folder.file(hide ? QStringLiteral("hidden") : QStringLiteral("shown"));
        STARTUPINFO startup;
        if (hide) {
            // wShowWindow counts only together with this flag. SW_HIDE is 0; without the flag the
            // child is expected to read 1, the normal way of showing.
            startup.dwFlags = STARTF_USESHOWWINDOW;
            startup.wShowWindow = SW_HIDE;
        }
        PROCESS_INFORMATION info;
        const QString window = out + QStringLiteral("-window");
        ASSERT_TRUE(CreateProcess(QString(), QStringLiteral("%1 show=%2 window=Shown shown=%3 exit=0").arg(peerProgram(), out, window),
                                  false, 0, QString(), startup, info));
        WaitForSingleObject(info.hProcess, 10000);
        endPeer(info);
        EXPECT_EQ(readFile(out), hide ? "0" : "1");
        // Its first window stays hidden through the program's first show; the next one shows it.
        EXPECT_EQ(readFile(window), hide ? "0 1" : "1 1");
    }
}

TEST(Processes, AChildStartedMinimizedFromAnArgumentListGetsEachArgumentWhole) {
    testsupport::TempFolder folder;
    const QString show = folder.file(QStringLiteral("show"));
    const QString value = folder.file(QStringLiteral("value"));
    STARTUPINFO startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMINIMIZED;
    PROCESS_INFORMATION info;
    // A KEY=value whose value holds blanks (and a quote) stays one argument.
    ASSERT_TRUE(CreateProcessWithArguments({peerProgram(), "show=" + show, "write=" + value + ":Log Root  \"Two\"",
                                            "exit=0"},
                                           NORMAL_PRIORITY_CLASS, QString(), startup, info));
    ASSERT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
    endPeer(info);
    EXPECT_EQ(readFile(show), QByteArray::number(SW_SHOWMINIMIZED));
    // Both blanks before the quoted word are still there, and so are the quotes. Joined into a
    // command line without quoting, the value would have been split at the blanks and stripped of
    // its quotes.
    EXPECT_EQ(readFile(value), "Log Root  \"Two\"");
}

TEST(Processes, AChildReadsThePipeOrFileItWasGivenAsStandardInput) {
    testsupport::TempFolder folder;
    // The byte E9 followed by a plain letter is not valid UTF-8, so a conversion to text and back
    // would change it. The comparison at the end therefore shows that input passes through as
    // bytes.
    const QByteArray secret("CURRENTPASSWORD=s3cr\xE9t\n");
    folder.write(QStringLiteral("input.txt"), secret);
    for (const bool throughPipe : {true, false}) {
        HANDLE readEnd = 0, writeEnd = 0;
        if (throughPipe) ASSERT_TRUE(CreatePipe(readEnd, writeEnd));
        else readEnd = CreateFile(folder.file(QStringLiteral("input.txt")), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
        STARTUPINFO startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = readEnd;
        const QString out = folder.file(throughPipe ? QStringLiteral("from-pipe") : QStringLiteral("from-file"));
        PROCESS_INFORMATION info;
        // The child starts suspended, so it is created while the pipe is still empty and reads
        // only after the writer has finished.
        ASSERT_TRUE(CreateProcessWithArguments({peerProgram(), QStringLiteral("stdin=") + out}, CREATE_SUSPENDED,
                                               QString(), startup, info));
        // The child has its own copy by now. If the test kept this one, the pipe would still have
        // a reader after the child's end and a write could not notice that the child had gone.
        CloseHandle(readEnd);
        if (throughPipe) {
            DWORD written = 0;
            ASSERT_TRUE(WriteFile(writeEnd, secret, &written));
            EXPECT_EQ(written, DWORD(secret.size()));
            // Closing the write end is what gives the child its end of input; while it stayed
            // open, a child reading to the end would go on waiting.
            CloseHandle(writeEnd);
        }
        ResumeThread(info.hThread);
        EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
        endPeer(info);
        EXPECT_EQ(readFile(out), secret) << (throughPipe ? "pipe" : "file");
    }

    // A pipe whose reader has gone fails the write and leaves this process running.
    HANDLE readEnd = 0, writeEnd = 0;
    ASSERT_TRUE(CreatePipe(readEnd, writeEnd));
    CloseHandle(readEnd);
    // On POSIX, writing to a pipe without a reader raises SIGPIPE, which ends the process by
    // default. Reaching the next line shows that the call turned it into an ordinary failure.
    EXPECT_FALSE(WriteFile(writeEnd, secret));
    EXPECT_EQ(GetLastError(), error::BROKEN_PIPE);
    CloseHandle(writeEnd);

    // A handle that is no file or pipe starts nothing.
    STARTUPINFO startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    // The handle is valid but of the wrong kind, so the refusal concerns what it names and not an
    // unknown number.
    startup.hStdInput = CreateEvent(false, false, QString());
    PROCESS_INFORMATION info;
    EXPECT_FALSE(CreateProcessWithArguments({peerProgram()}, 0, QString(), startup, info));
    EXPECT_EQ(GetLastError(), error::INVALID_HANDLE);
    // hProcess stays 0 after a failed start, which is also how endPeer knows that there is nothing
    // to end.
    EXPECT_EQ(info.hProcess, 0u);
    CloseHandle(startup.hStdInput);
}

TEST(Processes, StartFailuresAnswerTheSystemErrorNumber) {
    testsupport::TempFolder folder;
    folder.write(QStringLiteral("plain.txt"), "not a program");
    // A missing program gives the same number whether it was named by full path or left to the
    // search. A file that exists but is no program is told apart from these, and an empty command
    // line counts as not found.
    struct Case {
        QString commandLine;
        DWORD error;
    } cases[] = {
        {folder.file(QStringLiteral("NoSuchProgram.exe")) + QStringLiteral(" A=1"), error::FILE_NOT_FOUND},
        {QStringLiteral("no-such-program-anywhere"), error::FILE_NOT_FOUND},
        {folder.file(QStringLiteral("plain.txt")), error::ACCESS_DENIED},
        {QString(), error::FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        STARTUPINFO startup;
        PROCESS_INFORMATION info;
        EXPECT_FALSE(CreateProcess(QString(), c.commandLine, false, 0, QString(), startup, info)) << qPrintable(c.commandLine);
        EXPECT_EQ(GetLastError(), c.error) << qPrintable(c.commandLine);
        EXPECT_EQ(info.hProcess, 0u);
    }
}

TEST(Processes, CommandLinesSplitByTheWindowsRuleAndProgramsMatchWithOrWithoutExe) {
    // Quotes may open in the middle of an argument: AppPath="x y" becomes the single argument
    // AppPath=x y, with the quotes gone and the blank kept.
    EXPECT_EQ(splitCommandLine(QStringLiteral("\"C:/Program Files/a.exe\" AppPath=\"x y\" AppName=QuillonMT")),
              (QStringList{QStringLiteral("C:/Program Files/a.exe"), QStringLiteral("AppPath=x y"),
                           QStringLiteral("AppName=QuillonMT")}));
    // Several blanks in a row separate just once, and those at either end add nothing. An empty
    // pair of quotes still makes an argument, so the result has three parts with an empty one in
    // the middle.
    EXPECT_EQ(splitCommandLine(QStringLiteral("  a   \"\"  b ")), (QStringList{"a", "", "b"}));

    testsupport::TempFolder folder;
    STARTUPINFO startup;
    PROCESS_INFORMATION info;
    // The program's own name has no .exe, as peerProgram shows. The exit code 3 proves that the
    // peer was found all the same and received its argument.
    ASSERT_TRUE(CreateProcess(QString(), peerProgram() + QStringLiteral(".exe exit=3"), false, 0, QString(), startup, info));
    WaitForSingleObject(info.hProcess, 10000);
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, code);
    EXPECT_EQ(code, 3u);
    endPeer(info);
}

TEST(Processes, WaitingForInputIdleEndsOnTheChildsReportOrFailsWhenItNeverReports) {
    testsupport::TempFolder folder;
    // A program with an event loop reports once it is idle, after its start-up work.
    auto ready = startPeer({QStringLiteral("busy=300"), QStringLiteral("run=60000")});
    QElapsedTimer clock;
    clock.start();
    // 100 ms falls within the 300 ms of start-up work, so this first wait has to run out; the
    // second then sees the report.
    EXPECT_EQ(WaitForInputIdle(ready.hProcess, 100), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForInputIdle(ready.hProcess, 10000), 0u);
    // The limit is 250 and not 300 because the clock starts only after the peer does, when part of
    // its work may already be done.
    EXPECT_GE(clock.elapsed(), 250);
    endPeer(ready);

    // One of the system's that ends before its event loop runs never reports.
    auto ending = startPeer({QStringLiteral("exit=0")});
    // The end of the process ends the wait, and as a failure, so the caller can tell it from a
    // program that is merely slow.
    EXPECT_EQ(WaitForInputIdle(ending.hProcess, 10000), WAIT_FAILED);
    endPeer(ending);

    // A console program has no event loop to report from: the wait fails at once.
    PROCESS_INFORMATION console;
    STARTUPINFO startup;
    ASSERT_TRUE(CreateProcess(QString(), QStringLiteral("sleep 5"), false, 0, QString(), startup, console));
    EXPECT_EQ(WaitForInputIdle(console.hProcess, 10000), WAIT_FAILED);
    DWORD code = 0;  // it failed before the program's end
    GetExitCodeProcess(console.hProcess, code);
    EXPECT_EQ(code, STILL_ACTIVE);
    endPeer(console);
}

TEST(Processes, OnlyProcessesStartedHereMayBeTerminated) {
    testsupport::TempFolder folder;
    auto child = startPeer({QStringLiteral("sleep=60000")});
    const DWORD pid = child.dwProcessId;
    // This second handle is opened by process id. Permission to terminate must follow from who
    // started the process, not from holding the handle that the start returned.
    const HANDLE opened = OpenProcess(PROCESS_ALL_ACCESS, false, pid);
    ASSERT_NE(opened, 0u);
    EXPECT_TRUE(TerminateProcess(opened, 5));
    EXPECT_EQ(WaitForSingleObject(child.hProcess, 5000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(child.hProcess, code);
    // A process ended by a signal answers 128 plus the signal's number, and 9 is SIGKILL. The 5
    // passed to TerminateProcess is therefore not what is read back.
    EXPECT_EQ(code, 128u + 9u);  // the child's own handle sees the kill
    CloseHandle(opened);
    endPeer(child);

    // The test's parent (ctest or the shell) was not started here.
    const DWORD parent = DWORD(getppid());
    const HANDLE stranger = OpenProcess(PROCESS_ALL_ACCESS, false, parent);
    // Opening the parent may already be refused, depending on who runs the test; only an open
    // handle can show that terminating is refused too.
    if (stranger) {
        EXPECT_FALSE(TerminateProcess(stranger, 1));
        EXPECT_EQ(GetLastError(), error::ACCESS_DENIED);
        CloseHandle(stranger);
    }
    // The number lies far above the largest process id Linux gives out, so no process can have it.
    EXPECT_EQ(OpenProcess(PROCESS_ALL_ACCESS, false, 0x7FFFFFF0), 0u);
}

TEST(Processes, APriorityRiseTheSystemRefusesIsReportedAndNotFaked) {
    testsupport::TempFolder folder;
    auto child = startPeer({QStringLiteral("sleep=60000")}, CREATE_SUSPENDED);
    ASSERT_TRUE(SetPriorityClass(child.hProcess, BELOW_NORMAL_PRIORITY_CLASS));
    EXPECT_EQ(GetPriorityClass(child.hProcess), BELOW_NORMAL_PRIORITY_CLASS);
    // The peer was never resumed; a kill ends a stopped process too.
    endPeer(child);

    // A user without the right to raise priorities: a forked copy of this test that
    // gives up the administrator's rights first when it has them.
    const pid_t pid = fork();
    // The forked copy reports through exit codes, a different one for each check, because a failed
    // expectation in it would be recorded in its own memory and never reach the parent. _exit also
    // keeps it from running the exit handlers and flushing the buffers it inherited.
    if (pid == 0) {
        if (geteuid() == 0 && setuid(65534) != 0) _exit(10);
        // From any starting priority (a run under nice, say): no higher than normal, and
        // asking for the top of the scale, so each request is a rise.
        if (getpriority(PRIO_PROCESS, 0) < 0 && setpriority(PRIO_PROCESS, 0, 0) != 0) _exit(18);
        // The list may already hold entries inherited from the parent, so the later check counts
        // from here and expects two more: one for the thread's level and one for the process's
        // class.
        const qsizetype before = priorityRefusals().size();
        const int level = GetThreadPriority(GetCurrentThread());
        const DWORD priorityClass = GetPriorityClass(GetCurrentProcess());
        if (SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL)) _exit(11);
        if (GetLastError() != error::ACCESS_DENIED) _exit(12);
        // What is read back must be the old level: a refused request may not be remembered as if
        // it had been granted.
        if (GetThreadPriority(GetCurrentThread()) != level) _exit(13);
        if (SetPriorityClass(GetCurrentProcess(), REALTIME_PRIORITY_CLASS)) _exit(14);
        if (GetPriorityClass(GetCurrentProcess()) != priorityClass) _exit(15);
        if (priorityRefusals().size() != before + 2) _exit(16);
        // Lowering stays allowed.
        if (!SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_IDLE)) _exit(17);
        _exit(0);
    }
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The exit code has a meaning only after a normal exit; a copy ended by a signal fails here.
    // Otherwise the number names the failed check: 13 is a changed thread level, 16 a wrong count
    // of refusals.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A helper started and let go (its handles closed while it runs) is reaped as soon as it
// ends, with no later start needed: it is never left a zombie below its starter.
TEST(Processes, AChildLetGoIsReapedWhenItEnds) {
    win::PROCESS_INFORMATION child = startPeer({QStringLiteral("sleep=200")});
    ASSERT_NE(child.dwProcessId, 0u);
    const DWORD pid = child.dwProcessId;
    // Running, or ended and not yet reaped: either way the system still lists it.
    ASSERT_FALSE(processState(pid).isEmpty());
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    // An empty state means that /proc no longer lists the process. A zombie would answer Z until
    // the time ran out, and the message then shows that letter.
    EXPECT_TRUE(waitUntil([&] { return processState(pid).isEmpty(); })) << "left as " << processState(pid).toStdString();
}

TEST(Processes, TheProcessListHoldsTheUsersProcesses) {
    testsupport::TempFolder folder;
    auto child = startPeer({QStringLiteral("sleep=60000")});
    const auto all = enumerateProcesses();
    const auto found = std::find_if(all.begin(), all.end(), [&](const ProcessEntry& e) {
        return e.processId == child.dwProcessId;
    });
    ASSERT_NE(found, all.end());
    EXPECT_EQ(found->exeFile, QStringLiteral("win_testpeer"));
    EXPECT_EQ(found->parentProcessId, GetCurrentProcessId());
    // A walk for some programs lists those alone, each as the whole walk lists it.
    const auto peers = enumerateProcesses([](const QString& exe) { return exe == QLatin1String("win_testpeer"); });
    // all_of holds for an empty list, so emptiness has to be ruled out first.
    ASSERT_FALSE(peers.isEmpty());
    EXPECT_TRUE(std::all_of(peers.begin(), peers.end(), [](const ProcessEntry& e) { return e.exeFile == "win_testpeer"; }));
    const auto again = std::find_if(peers.begin(), peers.end(), [&](const ProcessEntry& e) {
        return e.processId == child.dwProcessId;
    });
    ASSERT_NE(again, peers.end());
    EXPECT_EQ(again->parentProcessId, found->parentProcessId);
    EXPECT_EQ(again->runtimeFolder, found->runtimeFolder);
    EXPECT_FALSE(found->runtimeFolder.isEmpty());
    endPeer(child);
    // A kernel thread runs no program: a walk for programs passes over it, whoever runs the walk.
    EXPECT_TRUE(enumerateProcesses([](const QString& exe) { return exe == QLatin1String("kthreadd"); }).isEmpty());

    // A process that has ended is not listed, even before its parent collects it.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ASSERT_GT(ended, 0);
    // Waiting for Z makes sure that the list is taken after the child's end, while the waitpid on
    // the last line still holds off its collection.
    ASSERT_TRUE(waitUntil([&] { return processState(DWORD(ended)) == "Z"; }));
    const auto after = enumerateProcesses();
    EXPECT_TRUE(std::none_of(after.begin(), after.end(), [&](const ProcessEntry& e) { return e.processId == DWORD(ended); }));
    ::waitpid(ended, nullptr, 0);
}

}  // namespace

namespace {

TEST(Processes, AHelperThatEndsWithItsStarterEndsWhenTheStarterEnds) {
    testsupport::TempFolder tmp;
    const QString file = tmp.file(QStringLiteral("helper.pid"));
    PROCESS_INFORMATION starter = startPeer({QStringLiteral("helper=") + file, QStringLiteral("sleep=300")});
    // toUInt gives 0 for a missing or empty file, so the wait goes on until the helper's process
    // id can be read.
    ASSERT_TRUE(waitUntil([&] { return readFile(file).toUInt() > 0; }, 5000));
    const DWORD helper = readFile(file).toUInt();
    EXPECT_TRUE(QFile::exists(QStringLiteral("/proc/%1").arg(helper)) && processState(helper) != "Z")
        << "the helper runs beside its starter";
    endPeer(starter);
    // Both forms of ending count. Once its starter is gone, the helper is collected by whichever
    // process inherits it, and until that happens it remains a zombie.
    EXPECT_TRUE(waitUntil([&] { return !QFile::exists(QStringLiteral("/proc/%1").arg(helper)) || processState(helper) == "Z"; },
                          5000));
}

TEST(Processes, AChildWhoseStarterLetItGoBeforeItWasReadyRunsOn) {
    testsupport::TempFolder tmp;
    const QString marker = tmp.file(QStringLiteral("after.txt"));
    // The marker is asked for after the run, so it appears only if the child gets through its
    // event loop, where it reports that it is ready, with nobody left to hear it.
    PROCESS_INFORMATION child = startPeer({QStringLiteral("run=300"), QStringLiteral("write=") + marker + QStringLiteral(":done")});
    ASSERT_NE(child.hProcess, 0u);
    const DWORD pid = child.dwProcessId;
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);  // nobody waits for its readiness any more
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(marker); }, 5000)) << "the child died reporting it was ready";
    // The result is deliberately not checked: this only gives the child time to finish before the
    // folder it writes to is removed.
    waitUntil([&] { return !QFile::exists(QStringLiteral("/proc/%1").arg(pid)) || processState(pid) == "Z"; }, 5000);
}

}  // namespace
