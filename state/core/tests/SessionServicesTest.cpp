// The small members around the login: the editor's notes in a downloaded dictation's
// record, the session flags and test timers, a refused login ping and the console
// settings read before any login.
#include "LoginChainFixture.h"
#include "WorkInMode.h"

#include "platform/forms/Form.h"
#include "shared/trace/Context.h"

#include <QPushButton>

#include "requestserver/record/clsUtteranceObject.h"
#include "requestserver/record/clsUtterances.h"

namespace QNMTState::testing {

namespace {

void writeRecord(testsupport::TempFolder& folder, const QString& id) {
    folder.write("Downloads/Local_" + id + ".cfg",
                 ("<Row>\r\n    <utteranceID>" + id + "</utteranceID>\r\n    <documentVersion>1</documentVersion>\r\n</Row>\r\n")
                     .toUtf8());
    for (const char* extension : {"wav", "aux", "off", "doc"}) folder.write("Downloads/Local_" + id + "." + extension, "data");
    folder.write("Downloads/Local_" + id + ".hd3", "<Header/>");
}

}  // namespace

TEST_F(Session, NotesGoIntoTheDownloadedRecordAndItsFileAtOnce) {
    initWithBatchLogin();
    tick(3);
    writeRecord(folder, QStringLiteral("101"));
    state->ReadConfigFilesToObjectCollection();

    state->AddNorvanistNote(QStringLiteral("101"), QStringLiteral("first"));
    state->AddNorvanistNote(QStringLiteral("101"), QStringLiteral("second"));
    const auto record = state->CurrentDownloadCollection()->Item(QStringLiteral("U101"), QStringLiteral("1"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->NorvanistNotes().toString(), QStringLiteral("first\r\nsecond"));
    EXPECT_TRUE(QString::fromUtf8(folder.read(QStringLiteral("Downloads/Local_101.cfg"))).contains(QStringLiteral("second")));

    const QString contact = QStringLiteral("<contact><name>Dr. New</name></contact>");
    state->AddNewContactHoldNote(QStringLiteral("101"), contact, QStringLiteral("Dr. New"));
    EXPECT_TRUE(QString::fromUtf8(folder.read(QStringLiteral("Downloads/Local_101.cfg"))).contains(QStringLiteral("Dr. New")));
    state->RemoveNewContactHoldNote(QStringLiteral("101"), contact, QStringLiteral("Dr. New"));
    EXPECT_FALSE(record->CurrentHoldNote().contains(QStringLiteral("Dr. New")));

    // A dictation not downloaded here is only logged; the editor hears no error.
    state->AddNorvanistNote(QStringLiteral("999"), QStringLiteral("lost?"));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Unable to retrieve utterance. Utterance ID: 999")));
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(Session, FlagsAndTestTimersOfTheSession) {
    makeState();
    EXPECT_FALSE(state->TrainingMode()) << "no settings yet";
    state->SetTrainingMode(true);  // nothing to write it to
    EXPECT_FALSE(state->TrainingMode());
    EXPECT_EQ(state->DBRProcessHandle(), 0);
    initWithBatchLogin();
    state->SetWorkQueueMode(WorkQueueModeType(7));
    EXPECT_EQ(state->SourceControlWorkQueueMode(), 0);
    workIn(*state, WorkQueueModeType::MTReviewCurrent);
    EXPECT_EQ(state->SourceControlWorkQueueMode(), 4);

    int edits = 0, saves = 0;
    auto editSink = state->UploadEditNextTest.subscribe([&] { ++edits; });
    auto saveSink = state->SaveStressTest.subscribe([&] { ++saves; });
    state->SetQNCTimer(QNC_TIMER_TYPES::TMR_SAVE_STRESS_TEST, 3000);
    state->SetQNCTimer(QNC_TIMER_TYPES(5), 10);  // no such timer: nothing armed
    timers.advance(2999);
    EXPECT_EQ(saves, 0);
    timers.advance(1);
    timers.advance(5000);
    EXPECT_EQ(saves, 1) << "one event for each arming";
    EXPECT_EQ(edits, 0);

    int canceled = 0;
    auto cancelSink = state->LoginCanceled.subscribe([&] { ++canceled; });
    state->Fire_LoginCanceled();
    EXPECT_EQ(canceled, 1);
    EXPECT_TRUE(state->LoginCanceledFlag());
}

TEST_F(Session, TheAboutWindowIsTheOpenOneUntilItsOKUnloadsIt) {
    makeState();
    EXPECT_FALSE(state->AboutFormShown());
    qint32 first = 0, again = 0, fresh = 0;
    state->ShowAboutForm(first);
    ASSERT_NE(first, 0);
    EXPECT_TRUE(state->AboutFormShown());
    forms::Form* about = nullptr;
    {
        trace::ContextScope scope(state->context());
        about = forms::loadedForm(QStringLiteral("frmAbout"));
    }
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Quillon MT"));
    EXPECT_TRUE(about->controls().Item(QStringLiteral("lblVersion")).Text().startsWith(
        QStringLiteral("Kestrel | Norvane Quillon MT Version ")));
    state->ShowAboutForm(again);
    EXPECT_EQ(again, first) << "the same window";

    about->controls().Item(QStringLiteral("cmdOK")).as<QPushButton>()->click();
    EXPECT_FALSE(about->isLoaded());
    state->ShowAboutForm(fresh);
    EXPECT_NE(fresh, 0);
    {
        trace::ContextScope scope(state->context());
        ASSERT_NE(forms::loadedForm(QStringLiteral("frmAbout")), nullptr);
        EXPECT_TRUE(forms::loadedForm(QStringLiteral("frmAbout"))->isVisible());
    }

    // Behind a modal window of the state program it is not shown: the user is told why.
    forms::Form* modal = nullptr;
    {
        trace::ContextScope scope(state->context());
        forms::loadedForm(QStringLiteral("frmAbout"))->hide();
        modal = new forms::Form;
        modal->setModal(true);
        modal->show();
    }
    qint32 refused = 0;
    state->ShowAboutForm(refused);
    EXPECT_EQ(refused, 0);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown().front().text.endsWith(QStringLiteral("before displaying the Quillon About Form dialog.")));
    delete modal;
}

TEST_F(LoginChain, TheOptionsDialogIsAlwaysAFreshOne) {
    makeChainState();
    initWithBatchLogin();
    ASSERT_TRUE(runUntil([&] { return count(QStringLiteral("QuillonClientInitialized")) > 0; }));
    const qint32 first = state->ShowOptionsDialog();
    const qint32 second = state->ShowOptionsDialog();
    EXPECT_NE(first, 0);
    EXPECT_NE(second, 0);
    EXPECT_NE(first, second) << "the open dialog is replaced by a new one";
    EXPECT_TRUE(prompts.shown().empty()) << prompts.shown().front().text.toStdString();
}

TEST_F(Session, ARefusedLoginPingGivesTheLoginWindowBackWithTheServersText) {
    initWithBatchLogin();
    tick(3);
    devserver::Fault refusal;
    refusal.kind = devserver::Fault::Kind::Status;
    server->faults().add(2, refusal);
    state->Login()->Hide();
    prompts.answer(1);
    state->PingServlet(QStringLiteral("1001"), QNC_COMPLETION_ACTION::CA_PINGFROMLOGIN);
    tick(4);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown().front().title, QStringLiteral("Login Error"));
    EXPECT_EQ(prompts.shown().front().text, QStringLiteral("The servlet answered 500."));
    EXPECT_TRUE(state->Login()->Visible()) << "the user may log in again";
    EXPECT_FALSE(state->Server(DBRQUEUE::qNormal)->LoggedIn());
    EXPECT_EQ(state->DBRCActions()->Count(), 0) << "no init-info batch";
}

TEST_F(Session, ConsoleSettingsReadBeforeAnyLoginAreMadeFromTheDefaults) {
    makeState();
    state->Init(QStringLiteral("Dec19_0511.log"));
    const auto settings = state->AppConsoleSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->PendingReasonInterface(), PendingReasonInterfaceType::v9Interface);
    EXPECT_EQ(state->AppConsoleSettings(), settings) << "made once";
    EXPECT_TRUE(detailLog().contains(QStringLiteral("m_objAppConsoleSettings is uninitialized.")));
}

}  // namespace QNMTState::testing
