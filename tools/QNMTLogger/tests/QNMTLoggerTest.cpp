/*
 * Starts the real QNMTLogger as a child process, finds its window by caption, sends it records and
 * messages as the other programs do, and compares the files it writes. Each test has its own
 * temporary application folder, while the log root is fixed at Mar07_1405, which makes the file
 * names predictable. The caption is shared by all tests and a tracer that finds it taken exits at
 * once, so a test must not leave its tracer running.
 */
#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"
#include "platform/win/Windows.h"
#include "platform/win/tests/Peer.h"
#include "platform/runtime/Clock.h"
#include "shared/trace/Context.h"
#include "shared/trace/modAppTrace.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

using namespace win;

using wintest::readFile;
using wintest::waitUntil;

namespace {

const QString tracerCaption = QStringLiteral("GlobalTracer - QuillonMT");

// The kind travels in the copy structure and the flag in wParam. SendMessage returns only after
// the tracer has handled the record, so the local structure and the line live long enough, and the
// file can be read straight afterwards. The tracer answers 1 to each WM_COPYDATA.
LRESULT sendRecord(HWND tracer, ULONG_PTR kind, WPARAM flag, const QByteArray& line) {
    COPYDATASTRUCT copy{kind, DWORD(line.size()), line.constData()};
    return SendMessage(tracer, WM_COPYDATA, flag, reinterpret_cast<LPARAM>(&copy));
}

// Owns one tracer process. The window stays 0 if the process could not be started or showed no
// window in time, so tests assert on it before sending.
struct Tracer {
    PROCESS_INFORMATION info;
    HWND window = 0;
    explicit Tracer(const QString& appPath) {
        STARTUPINFO startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_HIDE;
        // The editor's command line: the quoted application folder may hold blanks.
        const QString line = QStringLiteral("\"%1/QNMTLogger\" AppPath=\"%2\" AppName=QuillonMT LogRoot=Mar07_1405")
                                 .arg(testsupport::binaryFolder(), appPath);
        if (!CreateProcess(QString(), line, true, NORMAL_PRIORITY_CLASS, QString(), startup, info)) return;
        // The search goes by caption alone and also finds the window of a tracer started earlier.
        waitUntil([&] { return (window = FindWindow(QString(), tracerCaption)) != 0; });
    }
    ~Tracer() {
        // A wait of zero only asks whether the process still runs. One left over from a failed
        // assertion is ended here, as it would otherwise make the next test's tracer exit at once.
        if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info.hProcess, 1);
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
    }
};

TEST(GlobalTracer, ALineSentByCaptionArrivesWholeWithItsKindAndCloseEndsTheTracer) {
    testsupport::TempFolder folder;
    // The blank in the folder name checks that the quoted AppPath reaches the tracer in one piece.
    const QString appPath = folder.file(QStringLiteral("Quillon Data"));
    Tracer tracer(appPath);
    ASSERT_NE(tracer.window, 0u);
    EXPECT_EQ(GetClassName(tracer.window), QStringLiteral("QNMTLoggerWnd"));

    // UTF-8, as the senders send it: a login outside Latin-1 ("\xd0\x94" is Cyrillic De) and
    // a stray byte that is no part of UTF-8, which is not carried into the log.
    const QByteArray detail("03-07-26 14:05:01.123\tQuillonMT\tfrmMain.Load: caf\xc3\xa9 \xd0\x94\xe9 ready");
    EXPECT_EQ(sendRecord(tracer.window, 1, 0, detail), 1);
    EXPECT_EQ(sendRecord(tracer.window, 2, 0, QByteArray("summary line")), 1);
    // The two head lines open the errors log. The tracer writes each the first time, as the file
    // does not contain it yet.
    for (const char* head : {"<?xml version=\"1.0\" standalone=\"yes\" ?>", "<Errors>"})
        EXPECT_EQ(sendRecord(tracer.window, 3, 0, QByteArray(head)), 1);
    EXPECT_EQ(sendRecord(tracer.window, 3, 1, QByteArray("<error><count>1</count></error>")), 1);
    EXPECT_EQ(sendRecord(tracer.window, 3, 0, QByteArray("<error><member>\xd0\xb4\xd0\xb0\xd1\x80\xd1\x8c\xd1\x8f \xe5\x8c\xbb</member></error>")), 1);
    // A second sender beginning its own errors log: its head lines are not repeated.
    EXPECT_EQ(sendRecord(tracer.window, 3, 0, QByteArray("<Errors>")), 1);
    // A record far longer than one read of the socket still makes one line.
    const QByteArray longLine = QByteArray("dump: ") + QByteArray(300000, 'x') + "end";
    EXPECT_EQ(sendRecord(tracer.window, 1, 0, longLine), 1);

    const QString log = appPath + QStringLiteral("/Logs/Mar07_1405GlobalTracer.log");
    // Each line is kind, tab, flag, tab, text. The stray byte \xe9 becomes U+FFFD, and the second
    // <Errors> does appear here: repeated heads are dropped from the errors log alone, which is
    // why that file, checked next, holds one.
    EXPECT_EQ(QString::fromUtf8(readFile(log)),
              QStringLiteral("1\t0\t03-07-26 14:05:01.123\tQuillonMT\tfrmMain.Load: caf\u00e9 \u0414\uFFFD ready\r\n"
                             "2\t0\tsummary line\r\n"
                             "3\t0\t<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n"
                             "3\t0\t<Errors>\r\n"
                             "3\t1\t<error><count>1</count></error>\r\n"
                             "3\t0\t<error><member>\u0434\u0430\u0440\u044c\u044f \u533b</member></error>\r\n"
                             "3\t0\t<Errors>\r\n") +
                  QStringLiteral("1\t0\t") + QString::fromLatin1(longLine) + QStringLiteral("\r\n"));
    // While the tracer runs it keeps the session's errors log: the errors records, as sent.
    EXPECT_EQ(readFile(appPath + QStringLiteral("/Errors/Mar07_1405Errors.log")),
              "<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n<Errors>\r\n<error><count>1</count></error>\r\n"
              "<error><member>\xd0\xb4\xd0\xb0\xd1\x80\xd1\x8c\xd1\x8f \xe5\x8c\xbb</member></error>\r\n");

    SendMessage(tracer.window, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForSingleObject(tracer.info.hProcess, 10000), WAIT_OBJECT_0);
    // Starting from STILL_ACTIVE keeps an exit code that was never filled in from passing as 0.
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(tracer.info.hProcess, code);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(FindWindow(QString(), tracerCaption), 0u);
}

// The tracer keeps its file open between records: a file removed or moved aside while it
// runs must not swallow the lines that follow.
TEST(GlobalTracer, EachRecordIsInTheFileAtThePathWhenItsSendReturnsAfterTheFileIsRemovedOrMoved) {
    testsupport::TempFolder folder;
    Tracer tracer(folder.path());
    ASSERT_NE(tracer.window, 0u);
    const QString log = folder.file(QStringLiteral("Logs/Mar07_1405GlobalTracer.log"));
    EXPECT_EQ(sendRecord(tracer.window, 1, 0, QByteArray("first")), 1);
    EXPECT_EQ(readFile(log), "1\t0\tfirst\r\n");
    // A handle kept open would follow the renamed file, so "second" would land in the .old file.
    // The test wants it alone in a new file at the old path, and likewise "third" after the
    // removal.
    ASSERT_TRUE(QFile::rename(log, log + QStringLiteral(".old")));
    EXPECT_EQ(sendRecord(tracer.window, 1, 0, QByteArray("second")), 1);
    EXPECT_EQ(readFile(log), "1\t0\tsecond\r\n");
    ASSERT_TRUE(QFile::remove(log));
    EXPECT_EQ(sendRecord(tracer.window, 2, 0, QByteArray("third")), 1);
    EXPECT_EQ(readFile(log), "2\t0\tthird\r\n");
    EXPECT_EQ(readFile(log + QStringLiteral(".old")), "1\t0\tfirst\r\n");
    // Nothing waits for the close here; the Tracer destructor ends the process if it is still
    // running.
    SendMessage(tracer.window, WM_CLOSE, 0, 0);
}

TEST(GlobalTracer, AProgramsTraceLinesReachTheTracersFileAndItsShutdownClosesIt) {
    testsupport::TempFolder folder;
    trace::Context component("QNMTStateExeV10", "QNMTStateExe");
    // GlobalTrace takes no context argument; the scope ties the calls below to the settings made
    // on this component.
    trace::ContextScope scope(component);
    auto& s = component.appTrace();
    s.appPath = folder.path();
    s.useSystemFolder = true;
    s.logFolder = folder.file(QStringLiteral("Logs"));
    s.detailLogPath = s.logFolder + QStringLiteral("/Mar07_1405.log");
    s.traceLevel = 2;
    // The override holds in this process only. That is enough, as the tracer adds no time of its
    // own: the 14:05:09.042 expected below is part of the text the sender passes.
    rt::ClockOverride clock{[] { return QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9, 42)); }};

    Tracer tracer(folder.path());
    ASSERT_NE(tracer.window, 0u);
    modAppTrace::GlobalTrace(QStringLiteral("clsStateMain.Init"), QStringLiteral("state ready"),
                             TRACE_LEVEL::tlNORMALLOG, true, false, LOG_ENTRY_TYPE::letDefault, true);
    // Closing first traces a line of its own, which is why the file ends with "Closing
    // QNMTLogger".
    modAppTrace::CloseQMNTGlobalTracer();
    ASSERT_EQ(WaitForSingleObject(tracer.info.hProcess, 10000), WAIT_OBJECT_0);

    EXPECT_EQ(QString::fromUtf8(readFile(folder.file(QStringLiteral("Logs/Mar07_1405GlobalTracer.log")))).toStdString(),
              std::string("1\t1\t03-07-26 14:05:09.042\tQNMTStateExe\tclsStateMain.Init: state ready\r\n"
                          "1\t0\t03-07-26 14:05:09.042\tQNMTStateExe\tmodAppTrace.CloseQMNTGlobalTracer: Closing QNMTLogger\r\n"));
    EXPECT_FALSE(QFile::exists(s.detailLogPath));  // the line went to the tracer alone
}

TEST(GlobalTracer, ASecondStartLeavesTheFirstInCharge) {
    testsupport::TempFolder folder;
    Tracer first(folder.path());
    ASSERT_NE(first.window, 0u);
    Tracer second(folder.path());
    // The second constructor returns as soon as it sees the first tracer's window, so its own
    // process may still be running and has to be waited for. Both objects then hold the same
    // window.
    EXPECT_EQ(WaitForSingleObject(second.info.hProcess, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(second.window, first.window);
    SendMessage(first.window, WM_CLOSE, 0, 0);
}

TEST(GlobalTracer, AnnouncesItselfToTheProcessMonitorWhenTheEditorSaysItStarted) {
    testsupport::TempFolder folder;
    QList<std::pair<UINT, WPARAM>> seen;
    const HWND monitor = CreateWindowEx(0, QStringLiteral("QNMTProcMonWindow"), QStringLiteral("QNMTProcMon"), 0, {}, 0,
                                        [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                                            // Messages below WM_USER are the window system's own
                                            // and would otherwise come first in the list.
                                            if (m >= WM_USER) seen.append({m, w});
                                            return DefWindowProc(h, m, w, l);
                                        });
    Tracer tracer(folder.path());
    ASSERT_NE(tracer.window, 0u);
    ASSERT_TRUE(PostMessage(tracer.window, WM_USER + 1, 0, 0));
    ASSERT_TRUE(waitUntil([&] { return !seen.isEmpty(); }));
    // WM_USER is 1024: message 1025 goes in, and 1034 comes back with the tracer's process id in
    // wParam.
    EXPECT_EQ(seen.first(), std::make_pair(UINT(WM_USER + 10), WPARAM(tracer.info.dwProcessId)));
    SendMessage(tracer.window, WM_CLOSE, 0, 0);
    DestroyWindow(monitor);
}

}  // namespace
