// The upload of the loaded dictation and the closing checks before it.
#include "QueueFixture.h"

#include "platform/runtime/Clock.h"

namespace queuetest {
namespace {

// A test that goes on after a successful upload sets document.loaded again, because the checks and
// the save work on the loaded dictation.
class UploadFixture : public QueueFixture {
protected:
    UploadFixture() { document.loaded = true; }
    // Passes the queue's own result through: true when the dictation went up, false when a
    // question, a rule or a failed save stopped the run. The first two arguments stay fixed, so
    // the tests here vary only the override.
    bool upload(bool overrideWarnings = false) { return queue.UploadCurrentDictation(false, true, overrideWarnings); }
    // Counts the log entries that begin with "Pend " and a blank, so a note counts whatever its
    // text or the flag after the bar. Zero therefore means that no note of any wording was put on
    // the dictation.
    qsizetype pends() const {
        return std::count_if(calls.list.begin(), calls.list.end(), [](const QString& c) { return c.startsWith("Pend "); });
    }
};

// The limit lies between the two runs: 95 percent still asks, 96 goes up without a box. Answer 6
// is Yes and 7 is No throughout these tests.
TEST_F(UploadFixture, NinetyFivePercentAsksAndOnYesPendsTheNoteWhileNinetySixPasses) {
    connector.percentListened = 95;
    prompts.answer(6);
    EXPECT_TRUE(upload());
    ASSERT_EQ(boxTexts().size(), 1);
    // The question names the note that Yes puts on the dictation.
    EXPECT_EQ(boxTexts()[0], "You have not listened to the complete dictation.\r\nYes uploads it with this note to the reviewer: "
                             "\"The transcriptionist (login: jdoe) uploaded the dictation without listening to all of the audio. \"\r\n"
                             "Are you sure you want to upload the transcription?");
    EXPECT_EQ(prompts.shown()[0].style, 20);
    EXPECT_TRUE(calls.has("Pend The transcriptionist (login: jdoe) uploaded the dictation without listening to all of "
                          "the audio. |false"));
    // calls.at gives the position in the call log, so this checks order: the pending mark is
    // cleared before the document is saved and closed.
    EXPECT_LT(calls.at("MarkUploadPending false"), calls.at("SaveAndClose true true"));
    EXPECT_TRUE(calls.has("UploadSingleFile Local_4711.doc false"));
    EXPECT_TRUE(calls.has("EmbedNewDoc"));

    // Log and boxes add up over runs. Without clearing both, pends() would still count the note of
    // the 95 percent run, and its upload entry would satisfy the last check.
    calls.list.clear();
    prompts.clear();
    document.loaded = true;
    connector.percentListened = 96;
    EXPECT_TRUE(upload());
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_EQ(pends(), 0);
    EXPECT_TRUE(calls.has("UploadSingleFile Local_4711.doc false"));
}

TEST_F(UploadFixture, NothingListenedAsksAndNoStopsTheUpload) {
    connector.percentListened = 0;
    prompts.answer(7);
    EXPECT_FALSE(upload());
    EXPECT_TRUE(boxTexts()[0].startsWith("You have not listened to the audio for this dictation yet."));
    EXPECT_TRUE(calls.has("SaveAutoSaveCopy")) << "what she typed was not kept before the question";
    EXPECT_FALSE(calls.has("SaveAndClose true true"));
    // The handling flag has to end as false on a refused run too, just as after a successful or a
    // failed one.
    EXPECT_TRUE(calls.has("HandlingUpload false"));
    EXPECT_TRUE(document.loaded);
}

// Four runs: two review modes, each with an empty and a filled grid. The grid does not decide
// whether the question comes, only its form. With an empty grid a warning opens the text; with a
// filled one the text starts at the line break before the question.
TEST_F(UploadFixture, ReviewModesAlwaysAsk) {
    for (const auto mode : {WorkQueueModeType::MTReviewOriginal, WorkQueueModeType::MTReviewCurrent}) {
        for (const bool empty : {true, false}) {
            prompts.clear();
            document.loaded = true;
            settings.mode = mode;
            state.mode = mode;
            dialogs.gridEmpty = empty;
            prompts.answer(7);
            EXPECT_FALSE(upload());
            // ASSERT rather than EXPECT, since the next lines index the first box and must not run
            // when there is none.
            ASSERT_EQ(prompts.shown().size(), 1u);
            EXPECT_EQ(prompts.shown()[0].style, empty ? 20 : 4);
            EXPECT_EQ(prompts.shown()[0].text.startsWith("\r\n"), !empty);
        }
    }
}

// Two reasons to ask are set up together, nothing listened and a confirmation still waiting, and
// the override passes both. It also leaves out the note that a Yes to the listening question would
// have added.
TEST_F(UploadFixture, OverrideAsksNothingAndTheFileIsHandedOn) {
    connector.percentListened = 0;
    dialogs.waiting = true;
    EXPECT_TRUE(upload(true));
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_EQ(pends(), 0);
    EXPECT_TRUE(calls.has("UploadSingleFile Local_4711.doc false"));
    EXPECT_FALSE(calls.has("HandlingUpload true"));
    EXPECT_TRUE(calls.has("HandlingUpload false"));
}

// Zero percent would stop the upload with a question for an ordinary dictation; withoutAudio takes
// this one out of the listening check altogether.
TEST_F(UploadFixture, ACreatedDictationIsNeverCheckedForListening) {
    connector.percentListened = 0;
    document.withoutAudio = true;
    EXPECT_TRUE(upload());
    EXPECT_TRUE(boxTexts().isEmpty());
}

// Only the setting causes this box, so no warning stands before the line break and no note is
// mentioned.
TEST_F(UploadFixture, PromptOnUploadAsksTheBareQuestion) {
    settings.promptOnUpload = true;
    prompts.answer(6);
    EXPECT_TRUE(upload());
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_EQ(boxTexts()[0], "\r\nAre you sure you want to upload the transcription?");
}

TEST_F(UploadFixture, ALoadTimeInTheFutureFailsTheTimeRule) {
    const QDateTime now = QDateTime(QDate(2026, 3, 7), QTime(14, 5));
    rt::ClockOverride clock([&] { return now; });
    // Loaded 10 seconds after "now" gives an elapsed time of -10, which is below the limit of 0
    // seconds named in the reason, so the upload is refused. Loaded exactly at "now" gives 0,
    // which is not below the limit, and is allowed.
    document.loadedAt = now.addSecs(10);
    QString reason;
    // Starts as true so that the false expected below shows the call itself sets it: the refusal
    // comes from the time rule and not from the listening rule.
    bool didNotListen = true;
    EXPECT_FALSE(queue.bfnUploadAllowed(reason, didNotListen));
    EXPECT_EQ(reason, "You just loaded this dictation in the last 0 seconds.");
    EXPECT_FALSE(didNotListen);
    document.loadedAt = now;
    EXPECT_TRUE(queue.bfnUploadAllowed(reason, didNotListen));
}

// Mended: a save that failed or gave no name sends nothing, undoes the mark and says so.
TEST_F(UploadFixture, AFailedSaveSendsNothingUndoesTheMarkAndTellsTheUser) {
    // The first round fails by giving no name. The second raises while a name is set, so there the
    // raise alone can be the cause.
    for (const bool raises : {false, true}) {
        calls.list.clear();
        prompts.clear();
        document.loaded = true;
        document.savedName = raises ? "Local_4711.doc" : "";
        document.saveFails = raises;
        EXPECT_FALSE(upload());
        EXPECT_TRUE(calls.has("MarkUploadPending true"));
        // The mark is cleared ahead of the save, so a failed save has to set it back. The higher
        // log position proves that setting it came after the clearing.
        EXPECT_GT(calls.at("MarkUploadPending true"), calls.at("MarkUploadPending false"));
        EXPECT_FALSE(std::any_of(calls.list.begin(), calls.list.end(),
                                 [](const QString& c) { return c.startsWith("UploadSingleFile"); }));
        EXPECT_EQ(prompts.shown().size(), 1u);
        EXPECT_TRUE(calls.has("HandlingUpload false"));
    }
    // The caller stops: no next dictation after a failed upload.
    calls.list.clear();
    document.loaded = true;
    // saveFails is still true from the last round, so this upload fails as well. The flag is
    // raised first because UploadAndGetNext has to lower it even when it stops early.
    queue.SetBusy(true);
    queue.UploadAndGetNext(false);
    EXPECT_FALSE(calls.has("sfnNextFileToEdit"));
    EXPECT_FALSE(queue.Busy());
}

// A full disk, met by the copy kept before any question or by the save, is told in one box that
// names the folder; nothing goes up and the document is not closed by it.
TEST_F(UploadFixture, AFullDiskIsToldOnceAndSendsNothing) {
    // Here the copy kept before the questions meets the full disk. The run ends before the pending
    // mark is touched, which is why no clearing may appear in the log.
    host.fullDiskFolder = "/downloads";
    EXPECT_FALSE(upload());
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].startsWith("The disk that holds /downloads is full: dictation 1234 could not be saved, so it was "
                                         "not uploaded.")) << boxTexts()[0].toStdString();
    EXPECT_FALSE(calls.has("SaveAndClose true true"));
    EXPECT_FALSE(calls.has("MarkUploadPending false"));

    prompts.clear();
    host.fullDiskFolder.clear();
    document.saveFails = true;
    // Now the save itself fails, after the mark was cleared, so the mark must be set back. The
    // error carries a full file path and a second line, while the box has to open with the folder
    // /downloads alone.
    document.saveError = rt::Error(rt::err::DiskFull, "Disk full: /downloads/copy_Local_1234.doc\r\nRaised at line 3 in QuillonMT.x");
    EXPECT_FALSE(upload());
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].startsWith("The disk that holds /downloads is full: dictation 1234")) << boxTexts()[0].toStdString();
    EXPECT_TRUE(calls.has("MarkUploadPending true"));
    EXPECT_FALSE(std::any_of(calls.list.begin(), calls.list.end(), [](const QString& c) { return c.startsWith("UploadSingleFile"); }));
}

TEST_F(UploadFixture, AChangedInstructionFieldStopsThisRunWhateverTheAnswer) {
    settings.instructionInterface = 1;
    dialogs.instructionChanged = true;
    // Both answers stop the run, but only 1 (OK) confirms. After the two rounds the counter must
    // stand at 1; a Cancel that confirmed too would make it 2.
    for (const qint32 answer : {1, 2}) {
        prompts.answer(answer);
        EXPECT_FALSE(upload());
    }
    EXPECT_EQ(dialogs.confirmed, 1);  // OK confirms the header
    EXPECT_FALSE(calls.has("SaveAndClose true true"));
}

TEST_F(UploadFixture, TheHeaderReviewPromptOfThePendingList) {
    settings.prInterface = 2;
    settings.mode = WorkQueueModeType::PendingListReview;
    state.mode = WorkQueueModeType::PendingListReview;
    // With 2 the unseen header refuses the upload outright; with 1, set below, the user is asked
    // and No refuses. Boxes are not cleared between the two runs, so last() picks the one just
    // shown.
    state.promptViewHeader = 2;
    EXPECT_FALSE(upload());
    EXPECT_TRUE(boxTexts().last().startsWith("You must review the demographics header before uploading"));
    state.promptViewHeader = 1;
    prompts.answer(7);
    EXPECT_FALSE(upload());
    EXPECT_TRUE(boxTexts().last().startsWith("\r\nYou haven't reviewed the header demographics yet"));
    // With the pending-list prompt on, a fully listened upload asks nothing more.
    state.record->SetViewedDemographicsHeader(true);
    settings.promptOnUpload = true;
    settings.xplmPrompt = true;
    prompts.clear();
    EXPECT_TRUE(upload());
    EXPECT_TRUE(boxTexts().isEmpty());
}

// The steps share one set of fake dialogs and build on each other: flags, answers and the
// confirmed counter carry over from step to step, so their order matters.
TEST_F(UploadFixture, ClosingChecks) {
    // No document: allowed without a box.
    document.loaded = false;
    EXPECT_TRUE(queue.AllowedToCloseFile("uploading this dictation."));
    document.loaded = true;
    // A new header: refused even when the user agrees, and the update is posted.
    dialogs.newHeader = true;
    EXPECT_FALSE(queue.AllowedToCloseFile("uploading this dictation."));
    EXPECT_EQ(dialogs.headerUpdates, 1);
    dialogs.newHeader = false;
    // Waiting for a confirmation: Yes confirms, No refuses; review modes never ask.
    dialogs.waiting = true;
    dialogs.askConfirm = true;
    dialogs.warningAnswer = 6;
    EXPECT_TRUE(queue.AllowedToCloseFile("uploading this dictation."));
    EXPECT_EQ(dialogs.confirmed, 1);
    dialogs.warningAnswer = 7;
    EXPECT_FALSE(queue.AllowedToCloseFile("uploading this dictation."));
    // The answer is still No from the step above, so a true result can only mean that nothing was
    // asked.
    settings.mode = WorkQueueModeType::MTReviewCurrent;
    EXPECT_TRUE(queue.AllowedToCloseFile("uploading this dictation."));
    settings.mode = WorkQueueModeType::Normal;
    // Only a missing required field: Yes goes on without confirming.
    dialogs.askUpload = true;
    dialogs.warningAnswer = 6;
    EXPECT_TRUE(queue.AllowedToCloseFile("uploading this dictation."));
    // Still 1 from the earlier confirmation, so this Yes added none.
    EXPECT_EQ(dialogs.confirmed, 1);
    // The header is brought forward when another dialog is shown.
    dialogs.waiting = false;
    dialogs.headerWaiting = true;
    dialogs.dialogType = 5;
    dialogs.askUpload = true;
    EXPECT_TRUE(queue.AllowedToCloseFile("splitting this dictation"));
    EXPECT_EQ(dialogs.dialogType, 1);
    // The check switches its three flags off again when it ends, so a later check does not inherit
    // them.
    EXPECT_FALSE(dialogs.checking || dialogs.askUpload || dialogs.askConfirm);
    // An empty action skips the warnings.
    dialogs.waiting = true;
    // Set to No on purpose: had a warning been shown, the result would be false.
    dialogs.warningAnswer = 7;
    EXPECT_TRUE(queue.AllowedToCloseFile(""));
}

TEST_F(QueueFixture, HighPriorityAsksTheStateObject) {
    queue.TryToGetHighPriorityDictation();
    EXPECT_TRUE(calls.has("Status Retrieving next high priority dictation"));
    // The request is marked before the state object is asked for the dictation.
    EXPECT_LT(calls.at("RequestedHighPriorityDownload true"), calls.at("TryToGetHighPriorityDictation"));
}

}  // namespace
}  // namespace queuetest
