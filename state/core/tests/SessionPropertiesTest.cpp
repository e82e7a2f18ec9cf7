// The session's pause and inactivity shutdown on the injected clocks, the work-queue
// location change against the servlet, the start-up message and the small properties.
#include "SessionFixture.h"

#include "platform/forms/Form.h"
#include "platform/runtime/Clock.h"
#include "platform/win/Components.h"
#include "platform/runtime/Error.h"
#include "platform/win/KernelObjects.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "requestserver/requests/clsGenericRequests.h"
#include "shared/trace/Context.h"
#include "shared/trace/modAppTrace.h"
#include "state/inactivity/frmInactivityShutDown.h"
#include "state/location/frmWorkQueueLocation.h"
#include "state/settings/clsSettings.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace QNMTState::testing {

namespace {

using CA = QNC_COMPLETION_ACTION;

class SessionProperties : public Session {
protected:
    void loggedIn() {
        initWithBatchLogin();
        tick(3);
        state->Options()->InitializeRoamingOptionsXML(QString());  // the profile's defaults
    }
    QString institutionFile() const {
        return QStringLiteral("SearchLists_") + state->InstitutionID() + QLatin1Char('_') + state->LocationID() +
               QStringLiteral(".xml");
    }
    void writeInstitutionFile(const QByteArray& inner) { folder.write(institutionFile(), "<InfoResponse>" + inner + "</InfoResponse>"); }
    void writeTimeOut(const QByteArray& seconds) {
        writeInstitutionFile("<institution><institutionRow><quillonTimeoutSeconds>" + seconds +
                             "</quillonTimeoutSeconds></institutionRow></institution>");
    }
    void postPing(CA action) {
        auto spec = state->NewRequestSpec(DBRQUEUE::qNormal);
        spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_PINGSERVLET)});
        state->PostDBR(spec, action, DBRQUEUE::qNormal);
    }
    QString errorsLog() const { return detailLog(); }
    // A downloaded dictation 100 (version 2), made the one being edited.
    void editDictation() {
        folder.write(QStringLiteral("Downloads/Local_100.cfg"),
                     "<Row>\r\n    <utteranceID>100</utteranceID>\r\n    <documentVersion>2</documentVersion>\r\n</Row>\r\n");
        for (const char* extension : {"wav", "aux", "doc", "off", "hd3"})
            folder.write(QStringLiteral("Downloads/Local_100.") + QLatin1String(extension), "<InfoResponse/>");
        state->ReadConfigFilesToObjectCollection();
        state->SetCurrentlyEditedUtterance(QStringLiteral("100"));
    }

    const QDateTime start{QDate(2026, 12, 19), QTime(8, 0, 0)};
    rt::ClockOverride clock{[this] { return start.addMSecs(timers.elapsed()); }};
};

TEST_F(SessionProperties, TheInactivityLimitIsArmedOnlyFromAPositiveNumber) {
    loggedIn();
    const struct {
        const char* file;
        bool armed;
        const char* logged;
    } cases[] = {
        {"0", false, nullptr},
        {"-5", false, nullptr},
        {"soon", false, "not numeric: soon"},
        {nullptr, false, "was not found"},
        {"600", true, nullptr},
    };
    for (const auto& c : cases) {
        if (c.file) writeTimeOut(c.file);
        else writeInstitutionFile("<institution/>");
        state->SetupInactivityTimer();
        EXPECT_EQ(state->InactivityWindow() != nullptr, c.armed) << (c.file ? c.file : "no node");
        if (c.logged) { EXPECT_TRUE(errorsLog().contains(QLatin1String(c.logged))) << c.logged; }
    }
}

TEST_F(SessionProperties, SixHundredIdleSecondsShowBetween601And660AndTheCountDownCancelsTheLogin) {
    loggedIn();
    writeTimeOut("600");
    state->SetupInactivityTimer();
    ASSERT_NE(state->InactivityWindow(), nullptr);
    qint32 handle = 0, canceled = 0;
    const auto onIdle = state->InactivityShutDown.subscribe([&](qint32& hWnd) { handle = hWnd; });
    const auto onCancel = state->LoginCanceled.subscribe([&] { ++canceled; });

    // Requests every few minutes keep the session alive.
    for (int i = 0; i < 4; ++i) {
        postPing(CA::CA_PINGFROMLOCATIONCHANGE);
        tick(240);
    }
    EXPECT_EQ(handle, 0);

    postPing(CA::CA_PINGFROMLOCATIONCHANGE);
    const qint64 last = timers.elapsed() / 1000;
    qint64 seen = -1;
    for (int second = 1; second <= 700 && seen < 0; ++second) {
        if (second == 300) postPing(CA::CA_RELEASE_STALE_DOWNLOADS);  // a stale release is no activity
        tick();
        if (handle != 0) seen = timers.elapsed() / 1000 - last;
    }
    EXPECT_GT(seen, 600);
    EXPECT_LE(seen, 660);

    state->ShowInactivityShutDown();
    EXPECT_TRUE(state->UIDisabled());
    EXPECT_TRUE(state->InactivityWindow()->isVisible());
    tick(301);
    EXPECT_EQ(canceled, 1);
    EXPECT_EQ(state->InactivityCaption(), QStringLiteral(" over 10 minutes."));
}

TEST_F(SessionProperties, APauseHidesTheSessionsWindowsAndNoneOfTheEditors) {
    loggedIn();
    trace::Context editor(QStringLiteral("QuillonMT"), QStringLiteral("QuillonMT"));
    forms::Form editorWindow;
    {
        trace::ContextScope scope(editor);
        win::CreateWindowForObject(&editorWindow, QStringLiteral("frmContainer"), 0);
        editorWindow.show();
    }
    state->SetLocation();
    auto* dialog = state->WorkQueueLocationForm();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_TRUE(state->CanBePaused());

    state->PauseState();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(editorWindow.isVisible());
    EXPECT_TRUE(state->UIDisabled());
    state->ResumeState();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(state->UIDisabled());
}

// A box the session shows is its modal window: no pause while it is up. The editor's own
// box is another component's window.
TEST_F(SessionProperties, NoPauseWhileOneOfTheSessionsBoxesIsUp) {
    loggedIn();
    promptOverride.reset();  // the real boxes
    trace::Context editor(QStringLiteral("QuillonMT"), QStringLiteral("QuillonMT"));
    const struct {
        trace::Context& shower;
        bool canPause;
    } cases[] = {{state->context(), false}, {editor, true}};
    for (const auto& c : cases) {
        std::optional<bool> whileUp;
        QTimer::singleShot(0, [&] {
            whileUp = state->CanBePaused();
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->reject();
        });
        {
            trace::ContextScope scope(c.shower);
            prompt::service().messageBox(QStringLiteral("Upload failed."), prompt::style::OKOnly, QStringLiteral("Quillon MT"));
        }
        EXPECT_EQ(whileUp, c.canPause) << (&c.shower == &editor ? "the editor's box" : "the session's box");
        EXPECT_TRUE(state->CanBePaused()) << "the box is gone";
    }
}

TEST_F(SessionProperties, TheLocationBecomesCurrentOnlyAsTheServerGrantsIt) {
    loggedIn();
    const QString before = state->CurrentLocation();
    state->SetLocation();
    auto* dialog = state->WorkQueueLocationForm();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->lblCurrentLocation(), before);
    EXPECT_TRUE(state->WQLFormLoaded());

    const auto sent = servletRequests().size();
    dialog->cmdOK_Click();
    EXPECT_EQ(servletRequests().size(), sent) << "an empty location asks nothing";
    EXPECT_FALSE(dialog->lblVerifyingVisible());

    // Refused: the box, the dialog kept with its text, the location unchanged.
    devserver::Fault refusal;
    refusal.kind = devserver::Fault::Kind::Status;
    refusal.times = 1;
    server->faults().add(2, refusal);
    dialog->setTxtNewLocation(QStringLiteral("4004"));
    dialog->cmdOK_Click();
    EXPECT_EQ(dialog->lblVerifying(), QStringLiteral("Verifying rights to access 4004 workqueue..."));
    EXPECT_FALSE(dialog->cmdOKEnabled());
    tick(4);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown().front().title, QStringLiteral("Permission To 4004 Workqueue Is Denied"));
    EXPECT_EQ(state->CurrentLocation(), before);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->txtNewLocation(), QStringLiteral("4004"));
    EXPECT_TRUE(dialog->cmdOKEnabled());

    // Granted, typed and sent with Enter: what the ping verified is applied, not what the
    // box holds by then, and Enter again while the ping is under way asks nothing more.
    QWidget* box = dialog->controls().Item(QStringLiteral("txtNewLocation")).widget();
    box->setFocus();
    const auto pingsBefore = servletRequests().count(QStringLiteral("2"));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("2002"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(dialog->lblVerifying(), QStringLiteral("Verifying rights to access 2002 workqueue..."));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("3003"));
    QTest::keyClick(box, Qt::Key_Return);
    dialog->cmdOK_Click();
    tick(4);
    EXPECT_EQ(servletRequests().count(QStringLiteral("2")), pingsBefore + 1);
    EXPECT_EQ(state->CurrentLocation(), QStringLiteral("2002"));
    EXPECT_EQ(dialog->lblCurrentLocation(), QStringLiteral("2002"));
    EXPECT_EQ(dialog->txtNewLocation(), QString());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(prompts.shown().size(), 1u);

    // The same dialog again; a text typed before Cancel stays.
    state->SetLocation();
    EXPECT_EQ(state->WorkQueueLocationForm(), dialog);
    dialog->setTxtNewLocation(QStringLiteral("5005"));
    dialog->cmdCancel_Click();
    EXPECT_FALSE(dialog->isVisible());
    state->SetLocation();
    EXPECT_EQ(dialog->txtNewLocation(), QStringLiteral("5005"));
}

TEST_F(SessionProperties, TheStartUpMessageAsksOrTellsAsItsFileSays) {
    loggedIn();
    const struct {
        QByteArray file;  // empty: no file
        qint32 answer;
        QString result;
        QString shown;  // empty: no box
    } cases[] = {
        {{}, 0, {}, {}},
        {"<StartUpMessage><messageURL>https://x/more</messageURL></StartUpMessage>", 0, {}, {}},
        {"<StartUpMessage><message></message><messageURL>https://x/more</messageURL></StartUpMessage>", 0, {}, {}},
        {"<StartUpMessage><message>Snow day</message></StartUpMessage>", 1, {}, "Snow day\r\nPress Ok to continue."},
        {"<StartUpMessage><message>Snow day</message><messageURL>https://x/more</messageURL></StartUpMessage>", 7, {},
         " Snow day \r\n\r\n\r\nWould you like further information?"},
        {"<StartUpMessage><message>Snow day</message><messageURL>https://x/more</messageURL></StartUpMessage>", 6,
         "https://x/more", " Snow day \r\n\r\n\r\nWould you like further information?"},
    };
    for (const auto& c : cases) {
        QFile::remove(appFile(institutionFile()));
        if (!c.file.isEmpty()) writeInstitutionFile(c.file);
        prompts.clear();
        if (!c.shown.isEmpty()) prompts.answer(c.answer);
        EXPECT_EQ(state->CheckForStartupMessage(), c.result) << c.file.constData();
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(prompts.shown().empty()) << c.file.constData();
        } else {
            ASSERT_EQ(prompts.shown().size(), 1u) << c.file.constData();
            EXPECT_EQ(prompts.shown().front().text, c.shown);
            EXPECT_EQ(prompts.shown().front().title, QStringLiteral("Quillon MT"));
        }
    }
    EXPECT_TRUE(errorsLog().contains(QStringLiteral("Unable to find startup xml: ")));
}

TEST_F(SessionProperties, SmallPropertiesKeepTheirValuesAndRefuseABadDate) {
    makeState();
    EXPECT_EQ(state->TemplateChooserURL(), QString()) << "no connection yet";
    EXPECT_EQ(state->AdditionalGracePeriodsAllowed().value<qint16>(), state->GracePeriods()) << "no settings yet";
    state->DisplayHighPriorityMessage();  // no prompt: nothing happens
    EXPECT_EQ(state->LastDownload(), QString());
    state->SetLastDownload(QStringLiteral("soon"));
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown().front().text, QStringLiteral("soon is not a valid date "));
    EXPECT_EQ(state->LastDownload(), QString());
    state->SetLastDownload(QStringLiteral("2024-01-02 09:05:07"));
    EXPECT_EQ(state->LastDownload(), QStringLiteral("1/2/2024 9:05:07"));
    state->SetSpeaker(QStringLiteral("DRX"));
    EXPECT_EQ(state->Speaker(), QStringLiteral("DRX"));
    EXPECT_EQ(state->WorkType(), QString());
}

TEST_F(SessionProperties, PleaseWaitAnswersTheBusyEventUnlessTheLabOverridesIt) {
    loggedIn();
    EXPECT_FALSE(state->PleaseWait()) << "nobody is busy";
    const win::HANDLE busy = win::CreateEvent(false, false, QString::fromLatin1(modAppTrace::kBusyEventName));
    EXPECT_TRUE(state->PleaseWait());
    folder.write(QStringLiteral("LabTest.ini"), "[QuillonClientOptions]\r\nOverrideBusy= True \r\n");
    EXPECT_FALSE(state->PleaseWait());
    folder.write(QStringLiteral("LabTest.ini"), "[QuillonClientOptions]\r\nOverrideBusy=maybe\r\n");
    EXPECT_TRUE(state->PleaseWait()) << "a value that is no Boolean is a failure: no override";
    win::CloseHandle(busy);
}

TEST_F(SessionProperties, OpenAndCloseOfTheEditedDictationAreRecorded) {
    loggedIn();
    state->RecordOpen();
    EXPECT_TRUE(errorsLog().contains(QStringLiteral("No current utterance object.")));
    state->RecordClose(130);
    EXPECT_EQ(state->Options()->PreviousAudioSpeed(), 130) << "kept without a dictation";

    editDictation();
    ASSERT_NE(state->CurrentUtteranceObject(), nullptr);
    state->RecordOpen();
    EXPECT_TRUE(folder.read(QStringLiteral("Downloads/Local_100.cfg")).contains("<FileOpened>"));
    state->RecordClose(90);
    EXPECT_EQ(state->CurrentUtteranceObject()->ClosingAudioSpeed(), 90);
    EXPECT_EQ(state->Options()->PreviousAudioSpeed(), 90);
}

// The speed at close is sent to her stored profile, which the next login reads; a close at
// the speed she had sends nothing.
TEST_F(SessionProperties, AChangedSpeedAtCloseGoesToTheStoredProfile) {
    loggedIn();
    QStringList sent;
    const ReqServer::ActionOverride sendOptions(DBR_REQUEST_TYPE::DBR_SENDOPTIONS, [&](ReqServer::clsDatabaseRequest& request) {
        const auto generic = request.GenericRequests()->GetFirst(DBR_REQUEST_TYPE::DBR_SENDOPTIONS);
        sent << (generic ? generic->Parameters()->Item(QStringLiteral("optionsXML"))->ParmValue() : QString());
        ReqServer::RequiredServer().EnableRequestTimer();
    });
    state->RecordClose(67);
    ASSERT_TRUE(runTransfersUntil([&] { return sent.size() == 1; }));
    EXPECT_TRUE(sent[0].contains(QRegularExpression(QStringLiteral("<optionID>32</optionID>\\s*<value>67</value>")))) << sent[0].toStdString();
    state->RecordClose(67);
    tick(3);
    EXPECT_EQ(sent.size(), 1) << "the same speed sent again";
}

TEST_F(SessionProperties, TheEditedDictationsMarksAndTheCacheReset) {
    loggedIn();
    EXPECT_FALSE(state->CurrentUtteranceHasHoldNote());
    editDictation();
    const auto current = state->CurrentUtteranceObject();
    ASSERT_NE(current, nullptr);
    EXPECT_FALSE(state->CurrentUtteranceHasHoldNote());
    current->SetNorvanistNotes(QStringLiteral("call the office"));
    EXPECT_TRUE(state->CurrentUtteranceHasHoldNote());

    EXPECT_TRUE(state->UtteranceInDownloadCollection(*current));
    ReqServer::clsUtteranceObject other;
    other.SetUtteranceID(100);
    other.SetDocumentVersion(QStringLiteral("3"));
    EXPECT_FALSE(state->UtteranceInDownloadCollection(other)) << "another version";

    current->SetLoadedDuringThisSession(true);
    state->ResetCurrentUtteranceLoadedStatus();
    EXPECT_TRUE(current->InUserSpecifiedQueue());
    EXPECT_FALSE(current->LoadedDuringThisSession());

    current->SetLoadedDuringThisSession(true);
    state->SetNumDownloadsPending(3);
    state->ResetDownloadsCollection();
    EXPECT_FALSE(current->LoadedDuringThisSession());
    EXPECT_EQ(state->NumDownloadsPending(), 0);
    ASSERT_NE(state->CurrentUtteranceObject(), nullptr) << "read again from the download folder";
    EXPECT_NE(state->CurrentUtteranceObject(), current);

    EXPECT_FALSE(state->PendingListMode());
    state->Options()->setWorkQueueMode(WorkQueueModeType::PendingListReview);
    EXPECT_TRUE(state->PendingListMode());
    state->Options()->setWorkQueueMode(WorkQueueModeType::MTReviewOriginal);
    EXPECT_FALSE(state->PendingListMode());
}

TEST_F(SessionProperties, TheLoginWindowIsHandedOverOnceAndOnlyItsHandleIsGiven) {
    loggedIn();
    qint32 activations = 0;
    const auto onActivate = state->ActivateWord.subscribe([&] { ++activations; });
    state->Login()->Show();
    state->HideLoginDialog();
    EXPECT_FALSE(state->Login()->Visible());
    state->HideLoginDialog();
    EXPECT_EQ(activations, 1) << "an already hidden window raises nothing";
    EXPECT_EQ(state->FormHandle(QuillonClientForms::qncfLogin), state->LoginWindowHandle());
    EXPECT_EQ(state->FormHandle(QuillonClientForms::qncfHoldNote), 0);
}

TEST_F(SessionProperties, TheDumpLevelComesFromTheProfileAndTheCrashEntryOnlyTraces) {
    loggedIn();
    state->Options()->setMiniDumpLevel(2);
    EXPECT_EQ(state->MiniDumpLevel(), 2);
    state->DoForceCrash();
    EXPECT_TRUE(detailLog().contains(QStringLiteral("After crash"))) << "the test entry only traces";
}

struct EarlierDocument : AmendedDictation {
    EarlierDocument(QString sID, QString sVersion) : id(std::move(sID)), version(std::move(sVersion)) {}
    QString id, version;
    QString DictationID() const override { return id; }
    QString DocumentVersion() const override { return version; }
    std::shared_ptr<ReqServer::clsUtteranceObject> UtteranceObject(const QString& sFolder) override {
        auto record = std::make_shared<ReqServer::clsUtteranceObject>();
        record->SetUtteranceID(id.toInt());
        record->WriteObjectToConfigFile(sFolder + QStringLiteral("/Local_") + id + QStringLiteral(".cfg"));
        return record;
    }
};

TEST_F(SessionProperties, AnAmendedDocumentTakesTheNewDictationsAudioAndHeader) {
    loggedIn();
    editDictation();
    for (const char* extension : {"wav", "wal", "off", "aux", "pr", "hd3"})
        folder.write(QStringLiteral("Downloads/Local_100.") + QLatin1String(extension), QByteArray("new ") + extension);
    folder.write(QStringLiteral("Originals/Local_100.doc"), "original of the new dictation");
    const auto newDictation = state->CurrentUtteranceObject();
    ASSERT_NE(newDictation, nullptr);
    newDictation->SetFileOpened(QStringLiteral("1/3/2027 8:00:00 AM"));
    newDictation->SetTimePaused(30);

    EarlierDocument badID(QStringLiteral("2x0"), QStringLiteral("1"));
    EXPECT_THROW(state->PrepareAmendedDictation(badID), rt::Error);
    EXPECT_EQ(state->CurrentlyEditedUtterance(), QStringLiteral("100")) << "nothing was touched";
    EXPECT_FALSE(QFileInfo::exists(appFile(QStringLiteral("Downloads/Local_2x0.cfg"))));

    EarlierDocument earlier(QStringLiteral("200"), QStringLiteral("1"));
    state->PrepareAmendedDictation(earlier);
    state->SetLinkedDocumentID(QStringLiteral("100"), false);
    EXPECT_EQ(state->CurrentlyEditedUtterance(), QStringLiteral("200"));
    const auto amended = state->CurrentUtteranceObject();
    ASSERT_NE(amended, nullptr);
    EXPECT_TRUE(amended->IsBeingAmended());
    EXPECT_EQ(amended->DocumentVersion(), QStringLiteral("1"));
    EXPECT_EQ(amended->LinkedDocumentID(), QStringLiteral("100"));
    // Her opening goes on: the close counts it, as it would have counted the new dictation's.
    EXPECT_EQ(amended->FileOpened(), QStringLiteral("1/3/2027 8:00:00 AM"));
    EXPECT_EQ(amended->TimePaused(), 30);
    amended->CalculateTimeOpen(QStringLiteral("1/3/2027 8:10:00 AM"));
    EXPECT_EQ(amended->AggregateTimeOpen(), 570);
    EXPECT_FALSE(state->UtteranceInDownloadCollection(*newDictation));
    for (const char* extension : {"wav", "wal", "off", "aux", "pr"})
        EXPECT_EQ(folder.read(QStringLiteral("Downloads/Local_200.") + QLatin1String(extension)), QByteArray("new ") + extension);
    EXPECT_TRUE(QFileInfo::exists(appFile(QStringLiteral("Downloads/Local_100.wav")))) << "the new dictation's files stay";
    EXPECT_EQ(folder.read(QStringLiteral("Originals/Local_200.hd3")), QByteArray("new hd3"));
    EXPECT_TRUE(QFileInfo::exists(appFile(QStringLiteral("Originals/Local_200.wav"))));
    EXPECT_FALSE(QFileInfo::exists(appFile(QStringLiteral("Originals/Local_100.doc"))));

    state->ClearAmendmentFlag();
    EXPECT_FALSE(amended->IsBeingAmended());
}

}  // namespace

}  // namespace QNMTState::testing
