// The main window's end: the questions about a loaded dictation and about leaving, the
// abnormal-shutdown test with its support prompt, the forced ends (the crash-recovery
// program's line, the restart in this process with the saved login), the recovery from a
// word-processor crash by the 30-minute rule, and the pause.
#include "ShutdownFixture.h"

using namespace shutdowntest;

namespace {

// One exit, one question: Yes to closing the dictation is the answer to the exit too,
// where the institution would ask again.
TEST_F(Shutdown, ADictationIsKeptOnNoAndOnYesSavedAndTheEditorEndsWithNoSecondQuestion) {
    login();
    fakes.document.loaded = true;
    fakes.state.promptOnExit = true;
    prompts.answer(prompt::answer::No);
    EXPECT_FALSE(closeBox());
    EXPECT_EQ(boxTexts(), QStringList{"You currently have an Quillon document loaded.  Are you sure you want to close it?"});
    // login() empties this list as its last work, so it holds just what the refused close did.
    EXPECT_TRUE(fakes.document.calls.isEmpty()) << "No keeps the dictation";
    EXPECT_EQ(closed, 0);
    // Without this the second exit would find the first box still listed, and the comparison below
    // would see two texts.
    prompts.clear();
    prompts.answer(prompt::answer::Yes);
    EXPECT_TRUE(closeBox());
    EXPECT_EQ(boxTexts(), QStringList{"You currently have an Quillon document loaded.  Are you sure you want to close it?"});
    // The dictation is saved and closed before the empty document takes its place; the other order
    // would put the new document over unsaved text. Calls after these two are left open.
    EXPECT_EQ(fakes.document.calls.mid(0, 2), (QStringList{"SaveAndCloseQNMTDoc 0 1", "EmbedNewDoc 1"}));
    // filter() matches part of a string, so this covers "UnlockSingleDictation ..." with whatever
    // arguments it carries.
    EXPECT_TRUE(fakes.state.calls.filter("Unlock").isEmpty());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(state->calls.contains("CallShutDown")) << "a normal end shuts the session down";
    EXPECT_TRUE(crashRecovery.isEmpty());
    EXPECT_TRUE(terminations.isEmpty());
    // The open documents are recorded ahead of every other call on the word application, while the
    // dictation is still among them.
    EXPECT_EQ(fakes.wordApp.calls.first(), "RecordCurrentDocuments frmContainer.QueryUnload before CloseDoc");
}

// Without a dictation the institution's option asks about leaving; No keeps the window.
TEST_F(Shutdown, WithoutADictationTheExitOptionAsks) {
    login();
    fakes.state.promptOnExit = true;
    prompts.answer(prompt::answer::No);
    // False is a refused unload: the window stays, which is what lets the same container be closed
    // again below.
    EXPECT_FALSE(closeBox());
    EXPECT_EQ(boxTexts(), QStringList{"Do you really want to exit Quillon MT?"});
    EXPECT_EQ(closed, 0);
    prompts.clear();
    prompts.answer(prompt::answer::Yes);
    EXPECT_TRUE(closeBox());
    EXPECT_EQ(closed, 1);
}

// An upload still retrying is named in the question even where the institution does not
// ask; No keeps the window and the session.
TEST_F(Shutdown, UploadsThatHaveNotReachedTheServerAreNamedInTheExitQuestion) {
    login();
    fakes.state.waitingUploads = QStringList{"4711"};
    prompts.answer(prompt::answer::No);
    EXPECT_FALSE(closeBox());
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_EQ(boxTexts()[0], "Dictation 4711 has not been uploaded yet: the server could not be reached or did not take it.  "
                             "Quillon MT sends it again as soon as it can; if you exit now, it is sent the next time "
                             "you log in.\r\n\r\nDo you really want to exit Quillon MT?");
    EXPECT_EQ(closed, 0);

    // The No above left the same window open. This second exit shows the plural wording, with the
    // numbers joined by a comma and a space.
    fakes.state.waitingUploads = QStringList{"4711", "4712"};
    prompts.clear();
    prompts.answer(prompt::answer::Yes);
    EXPECT_TRUE(closeBox());
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].startsWith("Dictations 4711, 4712 have not been uploaded yet")) << boxTexts()[0].toStdString();
    EXPECT_EQ(closed, 1);
}

TEST_F(Shutdown, TheQuestionFitsTheDictationAndWithTheQueueLimitTheDictationIsUnlocked) {
    login();
    // The mode picks one word of the question: in PendingListReview the text "will be lost", in
    // Normal it "may be lost". The closing sentence is the same for both.
    for (const qint32 mode : {editor::PendingListReview, editor::Normal}) {
        fakes.document.loaded = fakes.document.splitWithText = true;
        fakes.settings.mode = mode;
        prompts.clear();
        prompts.answer(prompt::answer::No);
        // The answer is No, so the dictation stays loaded and the window can be asked again in the
        // next round.
        closeBox();
        ASSERT_EQ(boxTexts().size(), 1);
        EXPECT_TRUE(boxTexts()[0].contains(mode == editor::PendingListReview ? "the text which it contains will be lost."
                                                                             : "the text which it contains may be lost."));
        EXPECT_TRUE(boxTexts()[0].endsWith("\r\n\r\nAre you sure you want to close this document?"));
    }

    // The split question has to be switched off for the unlock question to show. The dictation is
    // still marked loaded, and the mode is Normal from the loop's last round.
    fakes.document.splitWithText = false;
    fakes.settings.limitAltN = true;
    prompts.clear();
    prompts.answer(prompt::answer::Yes);
    closeBox();
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].startsWith("If you close this document, Quillon will unlock it"));
    // value(0) gives an empty string for an empty list, so a call that never came fails the
    // comparison instead of ending the test program.
    EXPECT_EQ(fakes.queue.calls.value(0), "GetUnlockInfo");
    EXPECT_EQ(fakes.state.calls.value(0), "UnlockSingleDictation 2353884 DevInstitution 2 Local_2353884.cfg 1");
    EXPECT_EQ(closed, 1) << "the dictation unlocked, the editor ends";
}

TEST_F(Shutdown, ACancelledLoginClosesWithADictationLoadedAndAsksNothing) {
    login();
    fakes.document.loaded = true;
    // A loaded dictation would normally bring up the question; the cancelled login takes the
    // question away but not the saving, which runs with the same arguments as after a Yes.
    container->SetLoginCanceled(true);
    EXPECT_TRUE(closeBox());
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(fakes.document.calls.first(), "SaveAndCloseQNMTDoc 0 1");
}

TEST_F(Shutdown, WindowsEndingIsCancelledOnceTheTaskManagerAlwaysAndNothingWithTheCrashFlag) {
    // Set up before login(), so that the window's timers run on this clock. Until advance() is
    // called no tick comes, and the endings below all fall before the first one.
    win::TimerOverride clock;
    login();
    EXPECT_FALSE(container->Unload(forms::AppWindows));
    EXPECT_TRUE(summaryLog().contains("Canceling unload because of Abnormal Shutdown"));
    EXPECT_FALSE(container->Unload(forms::AppTaskManager));
    EXPECT_FALSE(container->Unload(forms::AppTaskManager));
    const QString abends = QString::fromUtf8(readApp("Abends.txt"));
    // One Windows ending leaves one line and two Task Manager endings leave two: every cancelled
    // ending is written down, repeated ones too.
    EXPECT_EQ(abends.count("(OS-Shutdown)"), 1);
    EXPECT_EQ(abends.count("(TaskManager-ShutDown)"), 2);

    writeApp("Crash.flg", "");
    // The test is called directly here, not through Unload, so that a False does not close the
    // window that the rest of the test needs.
    EXPECT_FALSE(container->IsAbnormalShutDown(forms::AppWindows));
    EXPECT_FALSE(container->IsAbnormalShutDown(forms::AppTaskManager));
    // The flag must go before the last check. Left in place it would give the same False, and the
    // check would say nothing about the tick.
    QFile::remove(appFile("Crash.flg"));

    // After the first tick a Windows ending passes.
    prompts.input(QStringLiteral("update"));
    // This tick opens the support input box, so its answer is queued just before the clock moves.
    clock.advance(100);
    EXPECT_FALSE(container->IsAbnormalShutDown(forms::AppWindows));
}

TEST_F(Shutdown, AfterWindowsEndsTheEditorClosesWithoutARebootAndAsksOnce) {
    win::TimerOverride clock;
    login();
    int ticksDuringWarning = 0;
    // The fixture calls this while the restart question is open, that is, inside the first tick.
    // Calling the timer method again from here is the re-entry that must not open a second input
    // box.
    duringWarning = [&] {
        container->tmrSupportPrompt_Timer();  // a tick while the question is open
        ++ticksDuringWarning;
    };
    // This ending is cancelled; the close that the test checks comes later, out of the timer's
    // tick.
    container->Unload(forms::AppWindows);
    prompts.input(QStringLiteral("update"));
    clock.advance(100);
    // Proves that the hook ran, and ran once. Without it the single input box below could simply
    // mean that no second tick was tried.
    EXPECT_EQ(ticksDuringWarning, 1);
    EXPECT_EQ(prompts.shown().size(), 1u) << "one input box: " << boxTexts().join('|').toStdString();
    EXPECT_TRUE(boxTexts()[0].startsWith("You are shutting down Windows before Quillon MT has been completely shut down."));
    EXPECT_EQ(closed, 1) << "the window closes; no reboot is asked for";
    EXPECT_TRUE(container->ForcingProcessTermination());
    EXPECT_TRUE(crashRecovery.isEmpty()) << "her No is the session's end: nothing starts the editor again";
    EXPECT_TRUE(terminations.isEmpty());
    EXPECT_FALSE(state->calls.contains("CallShutDown")) << "a forced end does not shut the session down";
}

TEST_F(Shutdown, ARestartAfterAnAbnormalShutdownTellsTheCrashRecoveryProgram) {
    win::TimerOverride clock;
    login();
    // The fixture reads this when the question opens, so it has to be set before the clock moves,
    // not before login().
    restartAnswer = true;
    container->Unload(forms::AppTaskManager);
    clock.advance(100);
    ASSERT_EQ(crashRecovery.size(), 1);
    // The fixture joins the arguments with single spaces, so this compares the whole line, program
    // path included. The last word carries her answer: a Yes gives RESTART=True.
    EXPECT_EQ(crashRecovery[0], modAppTrace::ProgramFile(modAppTrace::ModulePath(), "QNMTCrashRecovery") +
                                    " APPPATH=" + modAppTrace::AppPath() + " LOGROOT=Dec19_0511 RESTART=True");
    EXPECT_EQ(closed, 1);
}

TEST_F(Shutdown, ARestartInThisProcessLogsInWithTheSavedRecord) {
    login();
    ASSERT_EQ(statesMade, 1);
    container->RestartQuillon(true, false);
    // The four values are pid, userShutdown, restart and exitProcess. The last 0 keeps this
    // process alive; the restart after repeated word-processor crashes further down has "0 0 1 1"
    // instead.
    EXPECT_EQ(terminations, QStringList{"0 0 0 0"}) << "the other processes end, this one goes on";
    EXPECT_EQ(closed, 0);
    // The window is kept but the state object is not: the restart makes a second one, and the
    // login with the saved record goes to that one.
    EXPECT_EQ(statesMade, 2);
    ASSERT_FALSE(state->calls.filter("Restart ").isEmpty());
    EXPECT_TRUE(state->calls.filter("Restart ").last().endsWith(" mt1"));
    // The restarted session must have a command window again, since messages such as the pause are
    // sent to its handle.
    EXPECT_NE(container->CommandWindow(), 0u);
    EXPECT_TRUE(crashRecovery.isEmpty());
}

TEST_F(Shutdown, ARestartBeforeTheFirstLoginGoesThroughTheCrashRecoveryProgram) {
    editor::EditorParts p = parts();
    container = std::make_unique<editor::frmContainer>(std::move(p));
    // login() is not used here, so the hook that keeps the real program from starting has to be
    // set by hand.
    container->startCrashRecovery = [this](const QStringList& arguments) {
        crashRecovery << arguments.join(' ');
        return true;
    };
    // The arguments are those of the test above. The one difference is that no login came before,
    // so there is no record to log in with and the crash-recovery program takes over.
    container->RestartQuillon(true, false);
    ASSERT_EQ(crashRecovery.size(), 1);
    EXPECT_TRUE(crashRecovery[0].endsWith("RESTART=False"));
}

TEST_F(Shutdown, CrashesThirtyClockMinutesApartReloadInPlaceAndCloserOnesRestartTheEditor) {
    QDateTime now = QDateTime(QDate(2026, 12, 19), QTime(10, 0, 59));
    // The clock reads now by reference, so each assignment to now below moves the time the window
    // sees.
    rt::ClockOverride clock([&] { return now; });
    login();
    fakes.document.loaded = true;
    fakes.document.name = "Local_2353884.doc";
    container->HandleWordCrash(0);
    // The rule counts the full minutes passed on the clock face, not the time elapsed: from
    // 10:00:59 the marks 10:01 to 10:30 are 30, which is enough for a reload in place.
    now = QDateTime(QDate(2026, 12, 19), QTime(10, 30, 0));  // 29 minutes 1 second, 30 boundaries
    container->HandleWordCrash(0);
    const QString reload = "RetrieveExisting " + appFile("Downloads/Local_2353884.doc") + " 0 1 0 0";
    // The path is built from the document's name under Downloads, and both crashes reload the same
    // file. The list is compared whole, so a third reload would fail.
    EXPECT_EQ(fakes.document.calls.filter("RetrieveExisting"), (QStringList{reload, reload}));
    EXPECT_EQ(fakes.document.calls.count("HandleWordCrash"), 2);
    EXPECT_TRUE(terminations.isEmpty());

    // 29 minutes 59 seconds is more time than passed between the first two crashes, yet it crosses
    // just the marks 10:31 to 10:59. The count runs from the second crash; from the first it would
    // be 59, and the editor would not restart.
    now = QDateTime(QDate(2026, 12, 19), QTime(10, 59, 59));  // 29 boundaries after the last
    container->HandleWordCrash(0);
    // Restart and exitProcess are both set: this time the process itself ends, unlike the restart
    // in place.
    EXPECT_EQ(terminations, QStringList{"0 0 1 1"});
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].startsWith("Quillon is in an unstable state following a crash in Microsoft Word."));
    EXPECT_EQ(fakes.document.calls.count("HandleWordCrash"), 2) << "the third is not handled in place";
}

TEST_F(Shutdown, ACrashWithoutADictationUncoversTheEmptyDocument) {
    login();
    container->HandleWordCrash(0);
    EXPECT_TRUE(fakes.document.calls.filter("RetrieveExisting").isEmpty());
    // With nothing to reload, lifting the cover is the last step; without it the empty document
    // would stay hidden.
    EXPECT_EQ(fakes.document.calls.last(), "HideLoadProcess 0");
    EXPECT_TRUE(container->Initialized());
}

TEST_F(Shutdown, TheCrashMessageEndsOnlyAHostedWordProcessorInstance) {
    login();
    // Names no other test looks for: hosted instances are seen by the user's other processes.
    win::HostedInstance instance(QStringLiteral("CrashedWordStandIn.exe"));
    container->HandleWordCrash(qint32(instance.processId()));
    EXPECT_FALSE(instance.running()) << "a word processor that does not end by itself is ended";
    EXPECT_TRUE(detailLog().contains("Terminating Word"));
    // This process is no hosted instance, so its id is logged and left alone. If it were ended,
    // the test program would go with it.
    container->HandleWordCrash(qint32(win::GetCurrentProcessId()));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("No word-processor instance %1 to end.").arg(win::GetCurrentProcessId())));
}

TEST_F(Shutdown, ThePauseIsRefusedByTheStateObjectBeforeTheSessionIsAsked) {
    login();
    fakes.document.loaded = true;
    fakes.state.canBePaused = false;
    container->PauseApplication();
    // The state object and the session write to the same list, so a single entry proves that the
    // session was not asked after the first refusal.
    EXPECT_EQ(fakes.state.calls, QStringList{"CanBePaused"});
    EXPECT_EQ(boxTexts(), QStringList{"Quillon MT cannot currently be paused due to a dialog that requires your input"});
    EXPECT_FALSE(container->Paused());
    EXPECT_TRUE(container->isVisible());

    fakes.state.canBePaused = true;
    fakes.session.canBePaused = false;
    // Drops the call of the refused attempt, so that the list below shows the second attempt
    // alone.
    fakes.state.calls.clear();
    container->PauseApplication();
    EXPECT_EQ(fakes.state.calls, (QStringList{"CanBePaused", "session CanBePaused"}));
    EXPECT_FALSE(container->Paused());
}

TEST_F(Shutdown, MessagesHeldDuringAPauseAreShownNumberedAfterIt) {
    login();
    fakes.document.loaded = true;
    // SendMessage returns after the window has handled the message, so the pause can be checked on
    // the next line without waiting.
    win::SendMessage(container->CommandWindow(), win::WM_USER + 23, 0, 0);
    ASSERT_TRUE(container->Paused());
    EXPECT_FALSE(container->isVisible());
    // Both are asked before either is paused. If each were paused as soon as it agreed, a later
    // refusal would leave the editor half paused.
    EXPECT_EQ(fakes.state.calls, (QStringList{"CanBePaused", "session CanBePaused", "PauseState", "session PauseState"}));
    modAppTrace::MsgBox("first", 0, "Quillon MT", 3);
    modAppTrace::MsgBox("second", 0, "Quillon MT", 3);
    EXPECT_TRUE(prompts.shown().empty()) << "held while paused";
    container->PauseForm()->cmdResume_Click();
    // The resume is not finished when the click returns, so the test waits for the pause to end
    // before it looks at the window or the messages.
    ASSERT_TRUE(waitFor([&] { return !container->Paused(); }));
    EXPECT_TRUE(container->isVisible());
    EXPECT_EQ(missedText, "Message #1:\n\nfirst\n\nMessage #2:\n\nsecond");
    // The first four entries are those of the pause checked above; mid(4) leaves those of the
    // resume, in the same order of state object and session.
    EXPECT_EQ(fakes.state.calls.mid(4), (QStringList{"ResumeState", "session ResumeState"}));
}

TEST_F(Shutdown, EscapeOnThePauseFormLeavesThePauseStandingAndResumeStillBringsTheEditorBack) {
    login();
    fakes.document.loaded = true;
    win::SendMessage(container->CommandWindow(), win::WM_USER + 23, 0, 0);
    ASSERT_TRUE(container->Paused());
    editor::frmPaused* form = container->PauseForm();
    ASSERT_TRUE(form && form->isVisible());
    QTest::keyClick(form, Qt::Key_Escape);
    // Runs whatever the key press has queued, so that a hide put off to the event loop would show
    // in the checks below.
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->isVisible()) << "the form has no cancel button: Escape must not hide it";
    EXPECT_TRUE(container->Paused());
    EXPECT_FALSE(container->isVisible());
    form->cmdResume_Click();
    ASSERT_TRUE(waitFor([&] { return !container->Paused(); }));
    EXPECT_TRUE(container->isVisible());
}

TEST(PauseCounter, ShowsHoursMinutesAndSeconds) {
    // 3909 seconds are 3600 + 5 * 60 + 9, hence 01:05:09. 360000 seconds are 100 hours: the hours
    // do not start again after a day, and the field grows to three digits.
    const std::pair<qint64, const char*> cases[] = {
        {59, "00:00:59"}, {60, "00:01:00"}, {3600, "01:00:00"}, {36000, "10:00:00"}, {360000, "100:00:00"}, {3909, "01:05:09"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(editor::sfnPauseCounterText(seconds), text) << seconds;
}

}  // namespace

namespace {

// The correction typed before the editor died comes back when it starts again.
// The word processor dies and the window goes before anything noticed: its document
// answers with errors, and the window still goes quietly.
TEST_F(Shutdown, AWindowWhoseWordProcessorDiedGoesWithoutAnEscapingError) {
    login();
    ASSERT_TRUE(container->Framer().ActiveDocument()) << "the empty document is embedded";
    // The word processor has to die before the window is destroyed, so that the clean-up in the
    // next line works on a document that no longer answers.
    word->Kill();
    // An exception that leaves a destructor ends the whole process, so reaching the next line
    // already shows that the error was caught.
    container.reset();
    EXPECT_TRUE((detailLog() + errorsLogs()).contains("frmContainer.Form_Terminate")) << "the error is logged";
}

TEST_F(Shutdown, AKilledEditorGetsTheAutoSavedCorrectionBackAtItsNextStart) {
    win::TimerOverride clock;
    writeApp("Downloads/Local_2353884.doc", "{\\rtf1 draft}");
    login();
    // This is the text the framer gives as the document's present contents. It differs from the
    // draft on disk, so the file shows which of the two was saved.
    container->Framer().contents = [](const QString&) { return QByteArrayLiteral("{\\rtf1 corrected}"); };
    fakes.session.lastKeystroke = qint32(win::GetTickCount());
    modAutoSave::InitAutoSave(appFile("Downloads/Local_2353884AutoSave.doc"), 1);
    // The 1 given to InitAutoSave is a minute: 60,000 milliseconds on the test's clock bring the
    // first save, with no real waiting.
    clock.advance(60000);
    EXPECT_EQ(readApp("Downloads/Local_2353884AutoSave.doc"), "{\\rtf1 corrected}");
    modAutoSave::StopAutoSave();

    // The editor ends without its clean-up; the next start recovers the copy.
    QFile document(appFile("Downloads/Local_2353884.doc"));
    ASSERT_TRUE(document.open(QIODevice::ReadWrite));
    // The copy replaces a document just when it is the newer one. Both files were written moments
    // ago, so the document is set back an hour to leave no doubt about the order.
    document.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    document.close();
    start();
    EXPECT_EQ(readApp("Downloads/Local_2353884.doc"), "{\\rtf1 corrected}");
}

}  // namespace
