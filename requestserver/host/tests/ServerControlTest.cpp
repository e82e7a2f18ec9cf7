/*
 * Drives a request server and its helper modules from the outside and checks what they leave
 * behind in recorders, trace lines, windows and prompts. Most tests take a server from makeServer,
 * call its setters or notifiers, then read the records that the fixture's factories handed to it.
 * Prompts and trace lines pile up through a test, so a count covers everything since its start,
 * set-up included. Trace and prompt texts are matched literally, which makes their wording part of
 * what is tested. The byte buffer and window placement tests need only a ServerTestContext.
 */
#include "ServerFixture.h"
#include "platform/com/Factory.h"
#include "platform/win/Windows.h"
#include "requestserver/process/modDBRUtils.h"
#include "requestserver/host/modScreenAndWindowSubs.h"
#include "shared/trace/modAppTrace.h"
#include "components/idlewatch/clsIdleWatch.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace ReqServer;
using fixture::ServerFixture;

// Goes straight to Create instead of makeServer, so no log paths, instance or time-out have been
// set and only the state Create itself leaves is seen.
TEST(ServerObject, ANewServerBeforeItsSetUp) {
    ServerFixture f;
    ClientParts parts;
    // Each handler is also kept in the fixture, so the later size of 1 shows that Create asked for
    // exactly one.
    parts.formHandler = [&] {
        f.formHandlers.push_back(std::make_shared<fixture::FormHandlerRecord>());
        return f.formHandlers.back();
    };
    parts.logInfo = [] { return std::make_shared<fixture::LogInfoRecord>(); };
    auto server = clsReqServer::Create(parts);
    // Listing the server hands it to the fixture's destructor, which calls Cleanup on it;
    // makeServer does this by itself.
    f.servers.push_back(server);
    EXPECT_TRUE(server->DatabaseRequests());
    EXPECT_TRUE(server->TimerWindow());
    EXPECT_EQ(f.formHandlers.size(), 1u);
    EXPECT_EQ(server->IdleWatch(), nullptr);
    EXPECT_FALSE(server->TimerBlocked() || server->LoggedIn() || server->CancelAllRequests() ||
                 server->ShutDownInProcess() || server->ForceError());
    EXPECT_TRUE(server->GlobalLogFile().isEmpty());
    EXPECT_EQ(server->RetryTimerInterval(), 0);
    EXPECT_EQ(server->ProcessHandle(), -1);
    EXPECT_EQ(server->ThreadHandle(), -2);
    // No crash handler factory was given and InitCrashHandlers was not called, so the answer has
    // to be false rather than an error.
    EXPECT_FALSE(server->ForceCrash(QStringLiteral("RequestBroker1")));

    // Without its time-out monitor the first tick fails; the loop is not left stopped.
    f.post(*server, {10});
    f.tick();
    EXPECT_EQ(f.test.prompts().shown().size(), 1u);
    // The timer must still be enabled after the failure, or requests queued later would get no
    // tick.
    EXPECT_TRUE(server->TimerWindow()->tmrRequest.Enabled());
}

TEST(ServerObject, AServerWithoutItsClientLibraryDoesNotLoadItsTimer) {
    ServerFixture f;
    ClientParts parts;
    // The formHandler factory stays unset and this one yields null, so neither part of the client
    // library can be had.
    parts.logInfo = [] { return std::shared_ptr<ILogInfo>(); };
    auto server = clsReqServer::Create(parts);
    // Create still returns an object here. The failure shows only as one prompt and a null
    // TimerWindow, so a non-null server does not prove that it was fully set up.
    EXPECT_EQ(f.test.prompts().shown().size(), 1u);
    EXPECT_TRUE(f.test.prompts().shown()[0].text.contains(QStringLiteral("Error 429: ")));
    EXPECT_EQ(server->TimerWindow(), nullptr);
    // Its settings then meet a part it never made: reported, not a crash.
    server->SetGlobalLogFile(f.test.folder().file(QStringLiteral("other.log")));
    ASSERT_EQ(f.test.prompts().shown().size(), 2u);
    EXPECT_TRUE(f.test.prompts().shown()[1].text.contains(QStringLiteral("Error 91: ")));
    // This server was not put in f.servers, so it is cleaned up by hand; Cleanup has to cope with
    // the parts that were never made.
    server->Cleanup();
}

TEST(ServerObject, EachServerTracesUnderItsOwnIdentity) {
    ServerFixture f;
    auto one = f.makeServer("1", DBRQUEUE::qNormal);
    auto two = f.makeServer("2", DBRQUEUE::qHighPriority);
    // No context scope is open in this test yet, so the spec and its GenericRequests must carry
    // the identity of the server that made them.
    auto spec = two->NewRequestSpec();
    spec->GenericRequests()->Add(DBR_REQUEST_TYPE::DBR_LOCKEDLIST);
    spec->GenericRequests()->NextAction(DBR_REQUEST_TYPE::DBR_LOCKEDLIST, REQUEST_STATE::NotTransmitted);

    // The tabs on both sides pin the whole component field. Instance "2" is expected to appear
    // there as "RequestBroker2".
    EXPECT_EQ(f.test.traceLinesWith("\tRequestBroker2\tclsReqServer.Instance: RequestBroker PID: ").size(), 1);
    EXPECT_EQ(f.test.traceLinesWith("\tRequestBroker1\tclsReqServer.Instance: RequestBroker PID: ").size(), 1);
    // The single NextAction call above accounts for two lines under server 2 and must leave none
    // under server 1.
    EXPECT_EQ(f.test.traceLinesWith("\tRequestBroker2\tclsGenericRequests.NextAction: ").size(), 2);
    EXPECT_TRUE(f.test.traceLinesWith("\tRequestBroker1\tclsGenericRequests.NextAction: ").isEmpty());
    EXPECT_EQ(f.formHandlers[1]->instance, "2");
    {
        // ComponentName takes no argument and answers for the context in scope, so the monitor's
        // own context has to be entered first.
        trace::ContextScope scope(two->IdleWatch()->context());
        EXPECT_EQ(modAppTrace::ComponentName(), "IdleWatch_RequestBroker2");
    }

    // The cancel flag and the date settings are each server's own.
    one->SetCancelAllRequests(true);
    two->SetDBRDateAndTimeFormat(QStringLiteral("MM/dd/yyyy hh:mm"));
    {
        // The modDBRUtils functions name no server; the scope decides whose settings they read.
        // The braces end it before the scope for server one opens.
        trace::ContextScope scope(two->context());
        EXPECT_FALSE(modDBRUtils::CancelAllRequests());
        EXPECT_EQ(modDBRUtils::DateAndTimeFormat(), "MM/dd/yyyy hh:mm");
    }
    trace::ContextScope scope(one->context());
    EXPECT_TRUE(modDBRUtils::CancelAllRequests());
    EXPECT_TRUE(modDBRUtils::DateAndTimeFormat().isEmpty());
}

TEST(ServerObject, LogSettingsAndCrashHandlers) {
    ServerFixture f;
    auto server = f.makeServer("2", DBRQUEUE::qHighPriority);
    const QString folder = f.test.folder().path();
    // makeServer set each path once on the server. The same values are then looked for in the log
    // info and form handler records, which shows that the setters pass them on.
    EXPECT_EQ(server->GlobalLogFile(), folder + "/detail.log");
    EXPECT_EQ(server->GlobalSummaryLogFile(), folder + "/summary.log");
    EXPECT_EQ(server->LogFilePath(), folder);
    EXPECT_EQ(f.logInfo->globalLog, folder + "/detail.log");
    EXPECT_EQ(f.logInfo->summaryLog, folder + "/summary.log");
    EXPECT_EQ(f.formHandlers.back()->globalLog, folder + "/detail.log");
    EXPECT_EQ(f.formHandlers.back()->logFolder, folder);
    EXPECT_EQ(f.formHandlers.back()->traceLevel, TRACE_LEVEL::tlHEAVYDEBUG);
    EXPECT_EQ(server->TraceLevel(), TRACE_LEVEL::tlHEAVYDEBUG);

    server->InitCrashHandlers(false);
    // A weak pointer watches the first handler without keeping it alive.
    std::weak_ptr<fixture::CrashHandlerRecord> first = f.crashHandlers.back();
    server->InitCrashHandlers(true);
    // Drops the fixture's own reference. Only then does expired() prove that the second
    // InitCrashHandlers made the server let go of the first handler.
    f.crashHandlers.erase(f.crashHandlers.begin());
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(f.crashHandlers.back()->appName, "RequestBroker2");
    EXPECT_TRUE(f.crashHandlers.back()->vectored);
    EXPECT_FALSE(server->ForceCrash("RequestBroker2"));
    // The record merely returns this flag, so ForceCrash can be seen to pass on the handler's
    // answer without anything crashing.
    f.crashHandlers.back()->crashDue = true;
    EXPECT_TRUE(server->ForceCrash("RequestBroker2"));
}

TEST(ServerObject, TimeOutIntervals) {
    struct Case {
        double minutes;
        qint32 milliseconds;
    };
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    auto* monitor = server->IdleWatch();
    // Minutes times 60000: 2.5 gives 150000 ms. Zero and negative minutes fall back to 60000 ms,
    // while the minutes themselves reach the handler unchanged.
    for (const Case& c : {Case{1.0, 60000}, Case{2.5, 150000}, Case{0, 60000}, Case{-2, 60000}}) {
        server->InitializeTimeOutMechanism(c.minutes);
        EXPECT_EQ(f.formHandlers.back()->timeOutMs, c.milliseconds) << c.minutes;
        EXPECT_EQ(f.formHandlers.back()->timeOutMinutes, c.minutes);
        // Repeated calls must keep the same monitor, since the form handler holds a plain pointer
        // to it.
        EXPECT_EQ(server->IdleWatch(), monitor);
    }
    // 40000 minutes would be 2,400,000,000 ms, above the qint32 limit of 2,147,483,647. One prompt
    // is shown and the handler is not told, so it still holds -2 from the last case.
    server->InitializeTimeOutMechanism(40000);
    EXPECT_EQ(f.test.prompts().shown().size(), 1u);
    EXPECT_EQ(f.formHandlers.back()->timeOutMinutes, -2);
}

TEST(ServerObject, FormHandlerReplacementAndShutDown) {
    ServerFixture f;
    auto server = f.makeServer("3", DBRQUEUE::qUploadPriority);
    server->SetBinaryRTFUploadsImplemented(true);
    server->SetCutoffForRTFTextUpload(100);
    server->SetDBRUseCustomDateFormat(true);
    server->MakeNewFormHandler();
    server->MakeNewFormHandler();
    // One handler from makeServer and two replacements.
    ASSERT_EQ(f.formHandlers.size(), 3u);
    // Refers to the record itself, not to the vector's element, so it stays valid when
    // formHandlers grows.
    const auto& handler = *f.formHandlers.back();
    EXPECT_EQ(server->FormHandler(), &handler);
    // None of these were set after the replacement, so the newest handler can have them only
    // because the server kept them and passed them on again.
    EXPECT_TRUE(handler.binaryRTF);
    EXPECT_EQ(handler.cutoff, 100);
    EXPECT_EQ(handler.instance, "3");
    EXPECT_TRUE(handler.customDates);
    EXPECT_EQ(handler.monitor, server->IdleWatch());
    EXPECT_EQ(handler.traceLevel, TRACE_LEVEL::tlNORMALLOG);  // the library keeps its own

    server->ShutDownQuillonClientDLL();
    // With the handler gone, this call throws to its caller. The cutoff setter below keeps its
    // value quietly, and the date format setter logs one error without a prompt.
    EXPECT_THROW(server->TruncateRequest(), rt::Error);
    server->SetCutoffForRTFTextUpload(200);
    server->SetDBRUseCustomDateFormat(false);
    EXPECT_EQ(f.test.errorsLogged("clsReqServer.UseCustomDateFormat").size(), 1);
    server->SetShutDownInProcess(true);
    EXPECT_FALSE(server->ReinitializeFormHandler());
    EXPECT_TRUE(f.test.prompts().shown().empty());
    server->MakeNewFormHandler();
    // The 200 was set while there was no handler; finding it here shows that the server stored it
    // for the next one, and that a new handler is made even with the shut-down flag set.
    EXPECT_EQ(f.formHandlers.back()->cutoff, 200);
    server->TruncateRequest();
    EXPECT_TRUE(f.formHandlers.back()->truncateFlag);
}

TEST(ServerObject, TokensWindowsAndCleanup) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    {
        // The inner block ends the life of both tokens, so their closing traces can be counted
        // after it. A reference kept by the server would leave that count short.
        auto first = server->Terminator();
        auto second = server->Terminator();
        EXPECT_NE(first, second);
        EXPECT_EQ(f.test.traceLinesWith("clsDBRTerminator.Class_Initialize: Entering sub").size(), 2);
    }
    EXPECT_EQ(f.test.traceLinesWith("clsDBRTerminator.Class_Terminate: Exiting sub").size(), 2);

    const quintptr window = server->ExitProcessWindowHandle();
    EXPECT_NE(window, 0u);
    EXPECT_EQ(server->ExitProcessWindowHandle(), window);
    EXPECT_FALSE(win::IsWindowVisible(window));

    // The handle is copied now because the check after Cleanup needs it when the window is gone.
    const quintptr timerWindow = server->TimerWindow()->hWnd();
    EXPECT_EQ(win::FindWindow(QString(), QStringLiteral("Quillon MT - Timer")), timerWindow);
    EXPECT_FALSE(win::IsWindowVisible(timerWindow));

    EXPECT_TRUE(server->ConnectionActive());
    // The fixture's destructor will call Cleanup on this server again, so a second call must do no
    // harm.
    server->Cleanup();
    EXPECT_FALSE(win::IsWindow(timerWindow));
    EXPECT_EQ(server->DatabaseRequests(), nullptr);
    EXPECT_EQ(server->IdleWatch(), nullptr);
    EXPECT_TRUE(server->ConnectionActive());
    // The queue is gone: stopping or shutting down reports that instead of crashing.
    server->StopAllRequests();
    server->SetShutDownInProcess(true);
    ASSERT_EQ(f.test.prompts().shown().size(), 2u);
    for (const auto& box : f.test.prompts().shown()) EXPECT_TRUE(box.text.contains(QStringLiteral("Error 91: ")));
}

TEST(TimerWindow, OnlyTheTaskManagerIsRefused) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    struct Case {
        qint16 mode;
        bool cancelled;
        const char* logged;
    };
    // A null text means that only the cancel flag is checked for that mode.
    const Case cases[] = {{0, false, "Closed from control menu."},
                          {1, false, nullptr},
                          {2, false, "Closed because Windows is shutting down."},
                          {3, true, "Attempted to close from Task Manager."},
                          {5, false, "Closed because owner is shutting down."}};
    for (const Case& c : cases) {
        // Starts false for each mode, so true can come only from Form_QueryUnload refusing the
        // close.
        bool cancel = false;
        server->TimerWindow()->Form_QueryUnload(cancel, c.mode);
        EXPECT_EQ(cancel, c.cancelled) << c.mode;
        if (!c.logged) continue;
        // Modes 2 and 3 are expected in the error log with a severity, the others as ordinary
        // trace lines.
        const QStringList lines = c.mode == 2 || c.mode == 3 ? f.test.errorsLogged(QLatin1String(c.logged))
                                                             : f.test.traceLinesWith(QLatin1String(c.logged));
        ASSERT_EQ(lines.size(), 1) << c.mode;
        if (c.mode == 2 || c.mode == 3) {
            EXPECT_TRUE(lines[0].endsWith(QStringLiteral("Severity: 1"))) << c.mode;
        }
    }
    ASSERT_EQ(f.test.prompts().shown().size(), 1u);
    EXPECT_TRUE(f.test.prompts().shown()[0].text.startsWith("This process is integral to Quillon MT."));
    EXPECT_TRUE(f.test.folder().read("Abends.txt").contains("RequestBroker1(OS-ShutDown)"));

    // Closed from its control menu, the window unloads with its timer.
    server->TimerWindow()->tmrRequest.SetEnabled(true);
    // SendMessage returns only after the close has been handled, so the results can be read at
    // once.
    win::SendMessage(server->TimerWindow()->hWnd(), win::WM_CLOSE, 0, 0);
    // The first of the two lines came from mode 0 in the loop above.
    EXPECT_EQ(f.test.traceLinesWith(QStringLiteral("Closed from control menu.")).size(), 2);
    // The TimerWindow object outlives its window, so the handle reads 0 and the timer can still be
    // asked.
    EXPECT_EQ(server->TimerWindow()->hWnd(), 0u);
    EXPECT_FALSE(server->TimerWindow()->tmrRequest.Enabled());
}

TEST(DBRUtils, ByteBuffersAndSettings) {
    fixture::ServerTestContext server;
    // The explicit length keeps the embedded zero byte and the C after it.
    const QByteArray bytes("AB\0C", 4);
    struct Case {
        qint16 n;
        const char* text;
    };
    // The number acts as the last index, not a length: 1 takes bytes 0 and 1 and gives "AB", 0
    // gives "A". With 3 the text ends at the zero byte at index 2.
    for (const Case& c : {Case{3, "AB"}, Case{1, "AB"}, Case{0, "A"}})
        EXPECT_EQ(modDBRUtils::sfnCSTRToBSTR(bytes, c.n), QLatin1String(c.text)) << c.n;
    EXPECT_EQ(modDBRUtils::sfnCSTRToBSTR(QByteArray("AB"), 1), "AB");
    // Index 5 lies beyond the two bytes, so the result is empty instead of a read past the end.
    EXPECT_EQ(modDBRUtils::sfnCSTRToBSTR(QByteArray("AB"), 5), QString());
    // Two zero bytes follow the text, so "AB" becomes four bytes and an empty string two.
    EXPECT_EQ(modDBRUtils::DBR_BSTR2CSTR("AB"), QByteArray("AB\0\0", 4));
    EXPECT_EQ(modDBRUtils::DBR_BSTR2CSTR(""), QByteArray("\0\0", 2));
    // The code page's own characters both ways; one it lacks is an overflow in the box.
    EXPECT_EQ(modDBRUtils::DBR_BSTR2CSTR(QStringLiteral("\u20ac\u00e9\u2122")), QByteArray("\x80\xe9\x99\0\0", 5));
    EXPECT_EQ(modDBRUtils::sfnCSTRToBSTR(QByteArray("\x80\xe9\x99\x81", 4), 3), QStringLiteral("\u20ac\u00e9\u2122\u0081"));
    EXPECT_EQ(modDBRUtils::DBR_BSTR2CSTR(QStringLiteral("\u4e2d")), QByteArray());
    // One box for each of the two conversions that came back empty: the index out of range, then
    // the character the code page lacks.
    EXPECT_EQ(server.prompts().shown().size(), 2u);
    EXPECT_TRUE(server.prompts().shown()[1].text.contains("Error 6: "));

    EXPECT_TRUE(modDBRUtils::DateAndTimeFormat().isEmpty());
    EXPECT_FALSE(modDBRUtils::UseCustomDateFormat());
    EXPECT_FALSE(modDBRUtils::CancelAllRequests());
    modDBRUtils::SetCancelAllRequests(true);
    EXPECT_TRUE(modDBRUtils::CancelAllRequests());
    modDBRUtils::SetDateAndTimeFormat("yyyy");
    EXPECT_EQ(server.traceLinesWith("modDBRUtils.DateAndTimeFormat: Setting format to yyyy").size(), 1);
}

TEST(WindowPlacement, TopMostMovesToTheCornerAndKeepsTheSize) {
    fixture::ServerTestContext server;
    // Placed away from the corner with a size of its own, so both the move and an unwanted resize
    // would show.
    const win::HWND window = win::CreateWindowEx(0, QStringLiteral("ThunderRT6FormDC"), QStringLiteral("Prompt"), 0,
                                                 QRect(300, 200, 250, 120), 0, win::DefWindowProc);
    modScreenAndWindowSubs::SetTopMost(window, true);
    QRect rect;
    ASSERT_TRUE(win::GetWindowRect(window, rect));
    EXPECT_EQ(rect.topLeft(), QPoint(0, 0));
    EXPECT_EQ(rect.size(), QSize(250, 120));
    EXPECT_TRUE(win::GetWindowLong(window, win::GWL_EXSTYLE) & win::WS_EX_TOPMOST);
    win::DestroyWindow(window);
}

TEST(ServerEvents, WarningsAndStatusTextsReachTheClient) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    QStringList seen;
    const auto status = server->LoginStatus.subscribe([&](QString& text) { seen << text; });
    // The handler receives references. It notes the text first and changes it afterwards, so seen
    // keeps the original while the caller's variable shows the change.
    const auto warning = server->CommunicationsWarning.subscribe(
        [&](QString& text, COMMUNICATION_FAILURE_ACTION& action, QVariant& info) {
            seen << text + QLatin1Char('/') + QString::number(qint32(action)) + QLatin1Char('/') + info.toString();
            text = QStringLiteral("changed by the client");
        });
    server->Fire_LoginStatus(QStringLiteral("Downloading current speakers and worktypes..."));
    QString text = QStringLiteral("Server not responding");
    auto action = COMMUNICATION_FAILURE_ACTION::RetrieveNewHeader;
    QVariant info = QStringLiteral("4711");
    server->Fire_CommunicationsWarning(text, action, info);
    EXPECT_EQ(seen, QStringList({"Downloading current speakers and worktypes...", "Server not responding/1/4711"}));
    EXPECT_EQ(text, "changed by the client");
    EXPECT_EQ(f.test.traceLinesWith("clsReqServer.CommunicationsWarning: After event").size(), 1);

    // The notifiers that raise nothing leave no trace and show nothing.
    const qsizetype lines = f.test.traceLines().size();
    server->Fire_DatabaseRequestStarted(QVariant());
    server->Fire_Connected(QVariant());
    server->Fire_StatusMessage(QStringLiteral("Uploading utterances: 4711"));
    server->Fire_Connecting(QVariant());
    server->Fire_Disconnected(QVariant());
    server->Fire_UpdateProgress(QVariant());
    server->Fire_DownloadComplete();
    server->Fire_ServletPingComplete(QString(), false);
    server->fire_UploadComplete();
    server->Fire_SourceControlOpComplete();
    server->Fire_TemplateRequestComplete();
    // Compared with the count taken just before the calls, because the set-up and the warning have
    // already left lines.
    EXPECT_EQ(f.test.traceLines().size(), lines);
    EXPECT_EQ(seen.size(), 2);
    EXPECT_TRUE(f.test.prompts().shown().empty());
}

TEST(ServerObject, InstanceAnnouncesTheServerToTheProcessMonitor) {
    ServerFixture f;
    QList<std::pair<win::UINT, win::WPARAM>> received;
    // The window has to exist before makeServer, which already sets the instance and starts the
    // time-out monitor.
    const win::HWND monitor = win::CreateWindowEx(
        0, QStringLiteral("QNMTProcMonWindow"), QStringLiteral("QNMTProcMon"), 0, QRect(), 0,
        [&](win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
            // Leaves out the system's own messages, such as those sent while the window is
            // created.
            if (m >= win::WM_USER) received.append({m, wp});
            return win::DefWindowProc(w, m, wp, lp);
        });
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    // The announcements are posted, not sent, so they must be delivered before they are counted.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(received.size(), 2);  // the server as 1, then its time-out monitor
    EXPECT_EQ(received[0].first, 1027u);
    EXPECT_EQ(received[1].first, 1030u);
    struct Case {
        const char* instance;
        win::UINT message;
    };
    // The message is 1026 plus the instance, so "2" gives 1028. Blanks around the number are
    // ignored for the message, yet the form handler gets the text untrimmed. "4" and an empty
    // instance announce nothing but still reach the handler.
    for (const Case& c : {Case{"2", 1028}, Case{" 3 ", 1029}, Case{"4", 0}, Case{"", 0}}) {
        received.clear();
        server->SetInstance(QLatin1String(c.instance));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(received.size(), c.message ? 1 : 0) << c.instance;
        if (c.message && !received.isEmpty()) {
            EXPECT_EQ(received[0].first, c.message);
            EXPECT_EQ(received[0].second, win::WPARAM(QCoreApplication::applicationPid()));
        }
        EXPECT_EQ(f.formHandlers.back()->instance, QLatin1String(c.instance));
    }
    win::DestroyWindow(monitor);
}

TEST(ServerObject, TheClientCreatesItByIdentifierWithTheLibraryItFinds) {
    ServerFixture f;
    // No parts are passed to the server in this test, so both library classes must be registered
    // before it is created. These factories do not add to f.formHandlers.
    com::registerClass(QLatin1String(kFormHandlerProgId), QString(),
                       [] { return std::make_shared<fixture::FormHandlerRecord>(); });
    com::registerClass(QLatin1String(kLogInfoProgId), QString(), [] { return std::make_shared<fixture::LogInfoRecord>(); });
    auto server = com::create<clsReqServer>(QStringLiteral("ReqServerV10.clsReqServer"));
    EXPECT_EQ(com::classIdFor(QStringLiteral("ReqServerV10.clsReqServer")), "{DBA47806-AB5C-41F4-8CE4-F99FC913D95D}");
    ASSERT_TRUE(server->TimerWindow());
    EXPECT_TRUE(server->FormHandler());
    EXPECT_TRUE(f.test.prompts().shown().empty());

    // Crash handlers come from their own library, which is not there.
    server->SetGlobalLogFile(f.test.context().appTrace().detailLogPath);
    server->InitCrashHandlers(false);
    // A missing crash handler library is only logged, unlike the missing client library, which
    // brings up a prompt.
    EXPECT_EQ(f.test.errorsLogged("Error 429: ").size(), 1);
    EXPECT_TRUE(f.test.prompts().shown().empty());
    server->Cleanup();
    // Takes the registrations back so that later tests do not find these factories.
    com::unregisterClass(QLatin1String(kFormHandlerProgId));
    com::unregisterClass(QLatin1String(kLogInfoProgId));
}
