// The busy flag with its event, getting the next dictation, creating one.
#include "QueueFixture.h"

#include "platform/runtime/Clock.h"

#include <QDir>

namespace queuetest {
namespace {

using editor::QNMT_NEXTFILEDOWNLOADED;

// Every SetBusy(true) takes one more handle on the named event and every clear gives one back.
// With three periods the first two clears leave the event unsignalled, and the third, closing the
// last handle, signals it.
TEST_F(QueueFixture, ThreeBusyPeriodsNestedSignalTheEventOnlyAtTheLastClose) {
    // The state program's side: it holds the name open and waits without blocking.
    const win::HANDLE watcher = win::CreateEvent(false, false, "QuillonBusyEvent");
    ASSERT_NE(watcher, 0u);
    for (int i = 0; i < 3; ++i) queue.SetBusy(true);
    std::vector<win::DWORD> afterEachClear;
    for (int i = 0; i < 3; ++i) {
        queue.SetBusy(false);
        // A timeout of 0 polls without blocking. The event resets itself, so a wait that succeeds
        // also uses up the signal.
        afterEachClear.push_back(win::WaitForSingleObject(watcher, 0));
    }
    EXPECT_EQ(afterEachClear, (std::vector<win::DWORD>{win::WAIT_TIMEOUT, win::WAIT_TIMEOUT, win::WAIT_OBJECT_0}));
    EXPECT_FALSE(queue.Busy());
    // A clear without a handle only changes the flag.
    queue.SetBusy(false);
    // The signal was consumed in the loop, so a timeout here shows that the extra clear did not
    // signal again.
    EXPECT_EQ(win::WaitForSingleObject(watcher, 0), win::WAIT_TIMEOUT);
    win::CloseHandle(watcher);
    // A named event lives as long as some handle to it is open. Its name being gone after the
    // watcher closes proves that the queue kept none.
    EXPECT_FALSE(win::namedObjectExists("QuillonBusyEvent"));
}

TEST_F(QueueFixture, TheHighPriorityCommandKeepsTheFlagWithoutAnEvent) {
    queue.SetBusy(true);
    // Gives up the handle without lowering the flag: the queue stays busy, but nobody outside can
    // find the event any more.
    queue.CloseBusyEvent();
    EXPECT_TRUE(queue.Busy());
    EXPECT_FALSE(win::namedObjectExists("QuillonBusyEvent"));
}

TEST_F(QueueFixture, DestructionClosesTheHandlesStillHeld) {
    // Opened before the inner queue exists, so that the event outlives the queue and its signal
    // can still be read afterwards.
    const win::HANDLE watcher = win::CreateEvent(false, false, "QuillonBusyEvent");
    {
        editor::clsQueue other(editor::QueueServices{host, document, dialogs, settings});
        other.SetBusy(true);
        other.SetBusy(true);
    }
    // Two handles were held, yet destruction signals only once: the first wait takes the signal
    // and the second times out.
    EXPECT_EQ(win::WaitForSingleObject(watcher, 0), win::WAIT_OBJECT_0);
    EXPECT_EQ(win::WaitForSingleObject(watcher, 0), win::WAIT_TIMEOUT);
    win::CloseHandle(watcher);
}

TEST_F(QueueFixture, UnlockInfoIsTheCurrentRecordsIdLocationStatusAndFile) {
    state.record->SetConfigFile(appFile("Downloads/Local_4711.cfg"));
    QString id, status, file;
    qint32 location = 0;
    // Nothing has been requested yet, so there is no request time; GetNext is what fills it.
    EXPECT_TRUE(queue.DictationRequestedAt().isEmpty());
    queue.GetUnlockInfo(id, location, status, file);
    EXPECT_EQ(id, "4711");
    EXPECT_EQ(location, 12);
    EXPECT_EQ(file, appFile("Downloads/Local_4711.cfg"));
}

TEST_F(QueueFixture, ACachedDictationLoadsAtOnceAsNewOrAsEditedBefore) {
    QDir().mkpath(appFile("Downloads"));
    const QString fresh = appFile("Downloads/Local_1.doc"), edited = appFile("Downloads/Local_2.doc");
    // Only Local_2.doc is written to disk, and that decides the path: a file already there is
    // retrieved as edited before, a missing one is imported as new.
    writeApp("Downloads/Local_2.doc", "{\\rtf1 }");
    state.nextFiles = {fresh, edited};
    queue.SetBusy(true);
    queue.GetNext(false);
    // The first load ended the busy period, so the flag is raised again for the second request,
    // which takes the next name in the list.
    queue.SetBusy(true);
    queue.GetNext(false);
    EXPECT_TRUE(calls.has("ImportNew " + fresh + " false"));
    EXPECT_TRUE(calls.has("RetrieveExisting " + edited + " 0 true false false"));
    EXPECT_TRUE(calls.has("Status Setting up your next dictation..."));
    EXPECT_FALSE(queue.Busy());
    EXPECT_FALSE(calls.has("RapidCacheRefreshRequest"));
    EXPECT_TRUE(queue.DictationRequestedAt().contains('\t'));
}

TEST_F(QueueFixture, AnEmptyCacheAsksForARefreshAndLoadsOnTheArrival) {
    queue.SetBusy(true);
    queue.GetNext(false);
    EXPECT_TRUE(calls.has("RapidCacheRefreshRequest"));
    EXPECT_TRUE(calls.has("Status Downloading your next dictation. Please wait..."));
    EXPECT_TRUE(queue.Busy());  // awaits the arrival
    QString file = appFile("Downloads/Local_9.doc");
    // The handler only posts a message. The load and the end of the busy period happen when
    // deliver() runs it, so between the two nothing may have been imported.
    state.NextFileDownloaded.fire(file);
    // Never handled inside the state object's call.
    EXPECT_FALSE(calls.has("ImportNew " + file + " false"));
    deliver();
    EXPECT_EQ(posted, std::vector<win::UINT>{QNMT_NEXTFILEDOWNLOADED});
    EXPECT_TRUE(calls.has("ImportNew " + file + " false"));
    EXPECT_FALSE(queue.Busy());
}

TEST_F(QueueFixture, AnArrivalWhilePausedOnlyClearsBusy) {
    queue.SetBusy(true);
    // Covers both arrivals, a download and a created dictation. While paused neither posts a
    // message, but each must still end its busy period; otherwise the flag and the event's name
    // would remain.
    host.paused = true;
    QString file = appFile("Downloads/Local_9.doc");
    state.NextFileDownloaded.fire(file);
    QString created = appFile("Downloads/Local_10.doc");
    queue.SetBusy(true);
    state.NewDictationCreated.fire(created);
    deliver();
    EXPECT_TRUE(posted.empty());
    EXPECT_FALSE(queue.Busy());
    EXPECT_FALSE(win::namedObjectExists("QuillonBusyEvent"));
    EXPECT_TRUE(calls.has("StopStatus "));
    EXPECT_FALSE(document.loaded);
}

TEST_F(QueueFixture, OfflineWithNothingLeftTheMessageShowsOnce) {
    settings.offline = true;
    queue.SetBusy(true);
    queue.GetNext(false);
    deliver();
    EXPECT_FALSE(calls.has("RapidCacheRefreshRequest"));
    const QStringList boxes = boxTexts();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("There are no more dictations currently downloaded on your machine."));
    EXPECT_TRUE(boxes[0].endsWith("\"Norvanist Profile\" in WorkWatch."));
    EXPECT_FALSE(queue.Busy());
    // Online an empty arrival shows nothing.
    settings.offline = false;
    queue.HandleNextFileDownloaded({});
    // The count stays at the one box of the offline run, so the empty arrival added none.
    EXPECT_EQ(boxTexts().size(), 1);
}

// Nothing to get: the empty document takes the keyboard where no dictation is loaded; with a
// review still loaded the keyboard stays where she has it.
TEST_F(QueueFixture, AnEmptyArrivalMovesTheKeyboardOnlyWhereNoDictationIsLoaded) {
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded);
        calls.list.clear();
        document.loaded = loaded;
        queue.SetBusy(true);
        queue.HandleNextFileDownloaded({});
        EXPECT_TRUE(calls.has("LoadEmptyDocIfNecessary"));
        EXPECT_EQ(calls.has("SetFocusOnDoc"), !loaded);
        EXPECT_FALSE(queue.Busy());
    }
}

TEST_F(QueueFixture, StoppedDownloadsOrAMissingReviewQueueRequestNothing) {
    // Each round sets just one of the two causes: stopped downloads first, then the missing review
    // queue. Both still save and close the current document and embed a new one. Busy has to end
    // at once, because without a request no arrival would end it.
    for (const bool rdr : {false, true}) {
        calls.list.clear();
        state.stoppedDownloads = !rdr;
        state.needRDRQueue = rdr;
        settings.mode = rdr ? WorkQueueModeType::RDR : WorkQueueModeType::Normal;
        document.loaded = true;
        queue.SetBusy(true);
        queue.GetNext(false);
        EXPECT_FALSE(calls.has("RapidCacheRefreshRequest"));
        EXPECT_TRUE(calls.has("SaveAndClose false false"));
        EXPECT_TRUE(calls.has("EmbedNewDoc"));
        EXPECT_FALSE(queue.Busy());
    }
}

TEST_F(QueueFixture, WithLimitAltNQueueNoKeepsTheDictationAndYesUnlocksItAfterTheNext) {
    settings.limitAltN = true;
    document.loaded = true;
    prompts.answer(7);
    queue.SetBusy(true);
    queue.GetNext(true);
    EXPECT_FALSE(queue.Busy());
    // The question comes before the state object is asked for a file, so a No does not use up a
    // cached dictation.
    EXPECT_FALSE(calls.has("sfnNextFileToEdit"));
    EXPECT_TRUE(document.loaded);
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].endsWith("Click \"No\" to return to your current document"));

    state.nextFiles = {appFile("Downloads/Local_5.doc")};
    prompts.answer(6);
    queue.SetBusy(true);
    queue.GetNext(true);
    EXPECT_TRUE(calls.has("UnlockAndClose true"));
    // The id 4711 and location 12 belong to the dictation being left, although the unlock is
    // logged after the next one was imported.
    const qsizetype unlock = calls.at("Unlock 4711 12 true");
    // Makes sure the unlock was logged at all before its position is compared.
    ASSERT_GE(unlock, 0);
    EXPECT_GT(unlock, calls.at("ImportNew " + appFile("Downloads/Local_5.doc") + " false"));
    // Without a loaded dictation nothing is asked.
    prompts.clear();
    queue.GetNext(false);
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(QueueFixture, ACreatedDictationLoadsLikeADownloadAndIsMarkedWithoutAudio) {
    queue.SetBusy(true);
    queue.CreateDictation();
    EXPECT_TRUE(calls.has("PostCreateDictation"));
    // Creating only posts a request, so the queue stays busy until the state object reports the
    // new file, as with a download.
    EXPECT_TRUE(queue.Busy());
    QString file = appFile("Downloads/Local_77.doc");
    state.NewDictationCreated.fire(file);
    deliver();
    EXPECT_TRUE(calls.has("ImportNew " + file + " false"));
    EXPECT_TRUE(document.withoutAudio);
    EXPECT_FALSE(queue.Busy());
    // A failed create loads nothing.
    queue.SetBusy(true);
    QString none;
    state.NewDictationCreated.fire(none);
    deliver();
    EXPECT_FALSE(queue.Busy());
}

TEST_F(QueueFixture, UploadAndGetNextSaysWhatTheModeRequests) {
    for (const auto mode : {WorkQueueModeType::Normal, WorkQueueModeType::PendingListReview}) {
        calls.list.clear();
        settings.mode = mode;
        state.mode = mode;
        document.loaded = true;
        // Without audio there is no listening question, so the upload runs through with no
        // scripted answer.
        document.withoutAudio = true;
        state.nextFiles = {appFile("Downloads/Local_8.doc")};
        queue.SetBusy(true);
        queue.UploadAndGetNext(false);
        EXPECT_TRUE(calls.has("UploadSingleFile Local_4711.doc true"));
        // In both modes the file goes up and the next one is loaded; only the status text depends
        // on the mode.
        EXPECT_TRUE(calls.has(mode == WorkQueueModeType::Normal ? "Status Upload in progress. Please wait..."
                                                                : "Status Setting up your next dictation..."));
        EXPECT_FALSE(queue.Busy());
    }
}

TEST_F(QueueFixture, ARefusedUploadInUploadAndCreateCreatesNothing) {
    document.loaded = true;
    // Nothing listened raises the question and the No refuses the upload. The create request would
    // have ended the busy period through its arrival, so here the refusal has to end it and stop
    // the status itself.
    connector.percentListened = 0;
    prompts.answer(7);
    queue.SetBusy(true);
    queue.UploadAndCreateDictation();
    EXPECT_FALSE(calls.has("PostCreateDictation"));
    EXPECT_FALSE(queue.Busy());
    EXPECT_TRUE(calls.has("StopStatus "));
}

}  // namespace
}  // namespace queuetest
