// Start-up: folders, logs, the split gate, the batch login and the three servers.
#include "SessionFixture.h"

#include "platform/win/KernelObjects.h"
#include "shared/clientutil/ModScreenInfo.h"
#include "shared/trace/Context.h"
#include "state/core/lifecycle/BatchLogin.h"
#include "state/settings/clsSettings.h"

#include <QDir>
#include <QFileInfo>

namespace QNMTState::testing {

// Starts the state object on the fixture's application folder and checks what start-up leaves
// there, what it sends and what the user is shown. Where a login is needed, initWithBatchLogin()
// provides a state object if the test has not made one, and tick() then moves the queued requests
// and their replies along. Two tests write the batch file themselves and also read it through
// GetBatchLoginValues(), because they need an incomplete or refused set. state.reset() ends a
// session, so a second one can be started on the same folder and must find what the first one
// stored.
TEST_F(Session, ABatchLoginMakesTheFoldersAndServersAndSendsTheSecureLogin) {
    folder.write(QStringLiteral("Originals/left.doc"), "old");
    folder.write(QStringLiteral("UploadSaves/kept.doc"), "kept");
    bool loaded = false, visible = false;
    makeState();
    auto onLoaded = state->LoginDialogLoaded.subscribe([&] { loaded = true; });
    auto onVisible = state->LoginVisible.subscribe([&](qint32&) { visible = true; });
    initWithBatchLogin();

    for (const char* name : {"Installs", "Logs", "Downloads", "Originals", "WordDocSave", "UploadSaves", "DownloadSaves",
                             "Temp", "Dumps"})
        EXPECT_TRUE(QFileInfo(appFile(QLatin1String(name))).isDir()) << name;
    EXPECT_TRUE(QDir(appFile(QStringLiteral("Originals"))).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(appFile(QStringLiteral("UploadSaves/kept.doc"))));
    // One log name gives three values: Dec19_0511.log under Logs is the detail log, the same stem
    // with Summary before the extension is the summary log, and the bare stem Dec19_0511 is the
    // log root.
    EXPECT_EQ(state->GlobalLogFile(), appFile(QStringLiteral("Logs/Dec19_0511.log")));
    EXPECT_EQ(state->GlobalSummaryLog(), appFile(QStringLiteral("Logs/Dec19_0511Summary.log")));
    EXPECT_EQ(state->LogRoot(), QStringLiteral("Dec19_0511"));
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(visible);  // a batch login shows no window to the editor
    EXPECT_NE(state->SplitDictationMutex(), 0u);
    {
        // The screen's factors that stretch the forms laid out for 640 by 480 to this screen.
        const trace::ContextScope scope(state->context());
        // The screen module's state is read inside the session's context scope. A screen of 1280
        // by 960 would give the factor 2 both ways.
        const ModScreenInfo::State& screen = ModScreenInfo::state();
        EXPECT_GT(screen.ScreenWidth, 0);
        EXPECT_FLOAT_EQ(screen.WidthDifference, screen.ScreenWidth / 640);
        EXPECT_FLOAT_EQ(screen.HeightDifference, screen.ScreenHeight / 480);
    }

    const QStringList instances{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    // The instance runs one ahead of the queue number, so queue 0 is instance 1 and queue 2 is
    // instance 3. The three servers are separate but must carry the same login and password.
    for (qint32 q = 0; q < 3; ++q) {
        auto* server = state->Server(DBRQUEUE(q));
        ASSERT_NE(server, nullptr);
        EXPECT_EQ(server->Instance(), instances[q]);
        EXPECT_EQ(server->DatabaseRequests()->QueueType(), DBRQUEUE(q));
        EXPECT_EQ(server->DatabaseRequests()->ConnectionInfo()->Transcriptionist(), kLogin);
        EXPECT_EQ(QString::fromUtf8(server->DatabaseRequests()->ConnectionInfo()->Password().reveal()), kPassword);
    }
    // Start-up has queued the login request by now, but no tick has run, so it is still registered
    // as an action waiting for its completion.
    ASSERT_TRUE(state->DBRCActions()->Exists(QStringLiteral("DBR00001")));

    tick(3);
    // An entry joins the request's id and its number, here number 12 for DBR00001. The same 12
    // must then be found on the servlet's side.
    EXPECT_EQ(runner->sent, QStringList{QStringLiteral("DBR00001:12")});
    ASSERT_EQ(servletRequests(), QStringList{QStringLiteral("12")});
    EXPECT_EQ(server->log().entries().front().login, kLogin);
    EXPECT_EQ(state->DBRCActions()->Count(), 0);  // its completion came back and was handled

    const QString log = detailLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Logging in batchmode.  Login = mt1. Inst = 1001")));
    EXPECT_TRUE(log.contains(QStringLiteral("Initial connection info for Normal Priority Queue.  Login: mt1.")));
    // The log names login and institution, but the password must not be written to it.
    EXPECT_FALSE(log.contains(kPassword));
}

TEST_F(Session, ABatchFileOthersCanReadIsRefusedAndTheLoginWindowShown) {
    struct Case {
        int mode;
        bool used;
    } cases[] = {{0600, true}, {0400, true}, {0640, false}, {0604, false}, {0666, false}};
    // A file is used when group and others have no rights on it. With 0640 the group may read it,
    // so the values come back incomplete and the refusal text is not empty; 0400 is accepted
    // because the owner's read right is enough.
    for (const Case& c : cases) {
        writeBatchFile("[BatchEntries]\r\nLogin=mt1\r\nPassword=pw\r\nInst=9\r\n", c.mode);
        const BatchLoginValues values = GetBatchLoginValues(folder.path());
        EXPECT_EQ(values.complete(), c.used) << std::oct << c.mode;
        EXPECT_EQ(sfnBatchFileRefusal(appFile(QStringLiteral("QNBatch.ini"))).isEmpty(), c.used) << std::oct << c.mode;
    }

    // The entries themselves are complete, so the mode 0644 is the one reason left for showing the
    // login window.
    writeBatchFile("[BatchEntries]\r\nLogin=mt1\r\nPassword=pw\r\nInst=9\r\n", 0644);
    // Starts at -1 so that the 0 expected below proves the handler has run.
    qint32 shownHandle = -1;
    makeState();
    auto onVisible = state->LoginVisible.subscribe([&](qint32& hWnd) { shownHandle = hWnd; });
    state->Init(QStringLiteral("Dec19_0511.log"));
    EXPECT_EQ(shownHandle, 0);
    EXPECT_TRUE(state->Login()->Visible());
    EXPECT_EQ(state->Server(DBRQUEUE::qNormal), nullptr);  // nobody logged in
    EXPECT_TRUE(detailLog().contains(QStringLiteral("must be 0600")));
}

TEST_F(Session, BatchValuesAreTrimmedCutAndIncompleteSetsShowTheWindow) {
    const QString longLogin(300, QLatin1Char('a'));
    writeBatchFile("[BatchEntries]\r\nLogin=  " + longLogin.toUtf8() + "\r\nPassword=   \r\nInst= 7 \r\n");
    const BatchLoginValues values = GetBatchLoginValues(folder.path());
    // The two leading blanks do not count against the limit: of the 300 letters after them 254
    // remain, not 252.
    EXPECT_EQ(values.login, QString(254, QLatin1Char('a')));
    EXPECT_EQ(values.password, QString());
    EXPECT_EQ(values.institution, QStringLiteral("7"));
    // A password of blanks becomes empty, and that alone makes the set incomplete although login
    // and institution are there.
    EXPECT_FALSE(values.complete());
    EXPECT_FALSE(GetBatchLoginValues(appFile(QStringLiteral("none"))).complete());
}

TEST_F(Session, ALeftoverNoMsgBoxFlagIsClearedAndTheSessionsOwnSilencesOnlyIt) {
    // The flag must be in place before Init() runs, as one left behind by an earlier session would
    // be; otherwise this session would start with its message boxes silenced.
    folder.write(QStringLiteral("NoMsgBox.flg"), "12/1/2026 9:00:00 PM\r\n");
    initWithBatchLogin();
    EXPECT_FALSE(QFileInfo::exists(appFile(QStringLiteral("NoMsgBox.flg"))));

    state->HaltAllMessageBoxes();
    ASSERT_TRUE(QFileInfo::exists(appFile(QStringLiteral("NoMsgBox.flg"))));
    state->UploadSingleFile(QStringLiteral("Local_999.doc"), false);  // would show the internal-error box
    // The streamed text is evaluated when the expectation fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(prompts.shown().empty()) << prompts.shown().front().text.toStdString();

    state.reset();  // the session ends: its flag goes with it
    EXPECT_FALSE(QFileInfo::exists(appFile(QStringLiteral("NoMsgBox.flg"))));
}

TEST_F(Session, TheSplitGateIsHeldFromStartUpUntilASplitIsCancelled) {
    initWithBatchLogin();
    folder.write("Downloads/Local_31.cfg", "<Row>\r\n    <documentVersion>1</documentVersion>\r\n</Row>\r\n");
    auto record = state->CurrentDownloadCollection()->Add(31, 1, "0", appFile("Downloads/Local_31.cfg"), "1");
    // Puts the record in the middle of a split, so the change to USCODE_DEFAULT below can be put
    // down to the cancel.
    record->SetStatusCode(UTTERANCE_STATUS_CODE::USCODE_SPLITREQUEST_INITIATED);

    // The wait has to come from a context other than the session's. A Windows mutex can be taken
    // again by its owner, so a wait made as the session would succeed and prove nothing.
    trace::Context splitter(QStringLiteral("QNMTStateExe"), QStringLiteral("Splitter"));
    trace::ContextScope scope(splitter);
    const win::HANDLE gate = win::OpenMutex(win::MUTEX_ALL_ACCESS, false, QStringLiteral("SplitDictationMutex"));
    ASSERT_NE(gate, 0u);
    EXPECT_EQ(win::WaitForSingleObject(gate, 0), win::WAIT_TIMEOUT);  // the session holds it

    state->CancelSplitRequest(QStringLiteral("Local_31.doc"));
    EXPECT_TRUE(record->CancelSplit());
    EXPECT_EQ(record->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_DEFAULT);
    // A successful wait also makes this context the owner, hence the release before the handle is
    // closed.
    EXPECT_EQ(win::WaitForSingleObject(gate, 0), win::WAIT_OBJECT_0);
    win::ReleaseMutex(gate);
    win::CloseHandle(gate);
}

// On a fresh application folder no login is stored yet: the first login's own options are
// still hers, found again at her next login, and another login on the machine starts anew.
TEST_F(Session, AFirstLoginsOwnOptionsAreKeptUnderItsLogin) {
    initWithBatchLogin();
    tick(3);
    // The setter must store the value at once, since the file is read on the next line without a
    // save or a shutdown.
    state->Options()->setWordZoom(125);
    const QString stored = QString::fromUtf8(folder.read(QStringLiteral("LoginSpecific.xml")));
    EXPECT_TRUE(stored.contains(QLatin1Char('<') + kLogin + QLatin1Char('>'))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("NoLogin"))) << stored.toStdString();

    state.reset();
    initWithBatchLogin();
    tick(3);
    EXPECT_EQ(state->Options()->WordZoom(), 125);

    state.reset();
    makeState();
    // The file is written by hand because initWithBatchLogin() logs in as mt1. The zoom of 100
    // expected for mt2 differs from the 125 stored for mt1, so a value taken over from the other
    // login would show.
    writeBatchFile("[BatchEntries]\r\nLogin=mt2\r\nPassword=" + kPassword.toUtf8() + "\r\nInst=1001\r\n");
    state->Init(QStringLiteral("Dec19_0512.log"));
    tick(3);
    EXPECT_EQ(state->Options()->WordZoom(), 100);
}

}  // namespace QNMTState::testing
