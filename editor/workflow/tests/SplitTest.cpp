// Splitting the loaded dictation: the checks, the wait on the split gate and what follows.
#include "QueueFixture.h"

#include "platform/win/Timers.h"
#include "platform/word/Application.h"
#include "platform/word/Range.h"

#include <QCoreApplication>

namespace queuetest {
namespace {

// Plays two programs in one process. The queue runs as the editor, while the split gate is taken
// and released under the context of the state component, so the wait meets a gate held by someone
// else.
class SplitFixture : public QueueFixture {
protected:
    // The common starting point: a loaded document, a busy queue, and a split at 30 of 60 seconds
    // of audio. Busy is set here so that the later checks for false show that the queue cleared
    // it.
    SplitFixture() {
        document.loaded = true;
        queue.SetBusy(true);
        split().DictationAudioEnd = 60000;
        split().SegmentAudioEnd = 30000;
        split().SegmentRangeEnd = 120;
    }
    // Runs only for tests that took the gate. It is released under the context that took it, then
    // closed, so that the named mutex is not left held for the next test.
    ~SplitFixture() override {
        if (gate) {
            trace::ContextScope scope(stateComponent);
            win::ReleaseMutex(gate);
            win::CloseHandle(gate);
        }
    }
    clsSplitData& split() { return *connector.splitData; }
    // The state program takes the gate when it posts the request.
    void holdGateOnPost() {
        // Taking the gate inside the post means it is free until the request goes out and held
        // when the queue starts to wait.
        state.onPostSplit = [this] {
            trace::ContextScope scope(stateComponent);
            // Created without an owner; the wait of zero on the next line is what takes it, and
            // fails at once if somebody else has it.
            gate = win::CreateMutex(false, "SplitDictationMutex");
            ASSERT_EQ(win::WaitForSingleObject(gate, 0), win::WAIT_OBJECT_0);
        };
    }
    trace::Context stateComponent{"QNMTStateExeV10", "QNMTStateExe"};
    win::HANDLE gate = 0;
    win::TimerOverride timers;
};

TEST_F(SplitFixture, NinetyNineMillisecondsLeftUploadsWholeAndHundredSplits) {
    // Leaves 60000 - 59901 = 99 ms after the split point, one short of the 100 ms that make a
    // split worthwhile.
    split().SegmentAudioEnd = 60000 - 99;
    queue.SplitCurrentDictation();
    EXPECT_TRUE(boxTexts()[0].startsWith("There is no significant audio after the spot"));
    EXPECT_FALSE(std::any_of(calls.list.begin(), calls.list.end(), [](const QString& c) { return c.startsWith("PostSplit"); }));
    // Local_4711.doc is the name returned by the save, not the Local_1234.doc of the open
    // document.
    EXPECT_TRUE(calls.has("UploadSingleFile Local_4711.doc true"));
    EXPECT_FALSE(queue.Busy());

    // The first run closed the document and cleared the busy flag, so both are set again; the
    // emptied list keeps its calls out of the second check.
    calls.list.clear();
    document.loaded = true;
    split().SegmentAudioEnd = 60000 - 100;
    // Set before the request, so the reply is already there when the queue looks and no wait is
    // needed.
    state.nextSegmentID = 5678;
    queue.SetBusy(true);
    queue.SplitCurrentDictation();
    // The end is 60000 - 100 = 59900 and the begin is the start offset of 0.
    EXPECT_TRUE(calls.has("PostSplit 59900 0 -1 true false"));
}

TEST_F(SplitFixture, AReplyWithANextSegmentUploadsTheFirstAndLoadsTheNext) {
    // The reply comes during the post and nobody holds the gate, so the queue passes the wait
    // without a question.
    state.onPostSplit = [this] { state.nextSegmentID = 5678; };
    queue.SplitCurrentDictation();
    EXPECT_TRUE(calls.has("SaveSegment"));
    EXPECT_TRUE(calls.has("UploadSplitFile Local_1234.doc false"));
    // The path is that of the current document with 1234 replaced by 5678; the last word marks the
    // import as part of a split.
    EXPECT_TRUE(calls.has("ImportNew /downloads/Local_5678.doc true"));
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_FALSE(queue.Busy());
}

TEST_F(SplitFixture, WithTheReviewGridsTheReviewFilesAreDividedOnceTheNextIdIsKnown) {
    logToAppFolder();
    settings.qaInterface = 2;
    settings.prInterface = 2;
    // Record version 1 makes 2 the current version, the one given in the entries below. An entry
    // that goes on is therefore removed from the first file and not kept there as resolved.
    state.record->SetDocumentVersion("1");
    word::Application app;
    app.Start();
    document.active = app.Documents().Add({}, false);
    document.active->Range()->InsertAfter("kept text, next segment text");
    document.active->Bookmarks().Add("PR1", document.active->Range(0, 4));
    document.active->Bookmarks().Add("PR2", document.active->Range(15, 20));
    // Lies between PR1, which ends at 4, and PR2, which starts at 15, so each dictation gets one
    // entry.
    split().SegmentRangeEnd = 10;
    QDir().mkpath(appFile("Downloads"));
    const QByteArray entry = "<pendingReason><pendingCriteriaType>CUSTOM</pendingCriteriaType><bookmarkRoot>PR</bookmarkRoot>"
                             "<bookmark>%1</bookmark><documentVersion>2</documentVersion><status>open</status>"
                             "<action>add</action><comment>c</comment></pendingReason>";
    // Each entry works on its own copy of the template, because replace changes the array it is
    // called on.
    writeApp("Downloads/Local_1234.pr",
             "<pendingReasons>" + QByteArray(entry).replace("%1", "1") + QByteArray(entry).replace("%1", "2") +
                 "</pendingReasons>");
    state.onPostSplit = [this] { state.nextSegmentID = 5678; };
    queue.SplitCurrentDictation();
    const auto bookmarks = [&](const QString& name) {
        return QString::fromLatin1(readApp("Downloads/" + name)).count("<bookmark>");
    };
    EXPECT_EQ(bookmarks("Local_1234.pr"), 1);  // PR2 is of the current version and goes
    EXPECT_EQ(bookmarks("local_5678.pr"), 1);  // PR1 stays with the dictation split
    EXPECT_TRUE(calls.has("PendForPendingReasons true"));
    EXPECT_TRUE(calls.has("ImportNew /downloads/Local_5678.doc true"));
}

TEST_F(SplitFixture, TheTimeOutQuestionAddsStillAndNoPendsAsPotentialAndUploads) {
    // With no seconds to wait and a gate that is not released, the question appears at once, and
    // again after the first answer.
    settings.secondsToWait = 0;
    holdGateOnPost();
    // Answers are used in order: 6 is Yes and waits once more, 7 is No and gives up.
    prompts.answer(6);
    prompts.answer(7);
    queue.SplitCurrentDictation();
    const QStringList boxes = boxTexts();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].startsWith("The server has not sent Quillon the data"));
    EXPECT_TRUE(boxes[1].startsWith("The server still has not sent Quillon the data"));
    EXPECT_TRUE(calls.has("CancelSplitRequest Local_1234.doc"));
    // The note gives the split point of 30000 ms as 00:30, and the pend is marked as potential
    // because no reply confirmed the split.
    EXPECT_TRUE(calls.has("Pend " + editor::clsQueue::SplitHoldNote(false, 30000) + "|true"));
    EXPECT_TRUE(calls.has("UploadSplitFile Local_1234.doc true"));
    // The document must be on its way before the next file is fetched. The check above makes sure
    // that the upload is in the list at all.
    EXPECT_LT(calls.at("UploadSplitFile Local_1234.doc true"), calls.at("sfnNextFileToEdit"));
    EXPECT_FALSE(queue.Busy());
}

TEST_F(SplitFixture, TheWaitEndsWhenTheStateObjectReleasesTheGate) {
    holdGateOnPost();
    // A copy of the hook is needed: the new one calls it, and going through state.onPostSplit
    // would make it call itself.
    const auto post = state.onPostSplit;
    state.onPostSplit = [&] {
        post();
        // The reply is handled later, from the event loop the wait runs.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&] {
                // The gate has to be released by the context that took it in the hook.
                trace::ContextScope scope(stateComponent);
                // The id is set before the release, so it is there as soon as the wait ends.
                state.nextSegmentID = 5678;
                win::ReleaseMutex(gate);
            },
            Qt::QueuedConnection);
    };
    queue.SplitCurrentDictation();
    // The reply comes well within the default of 5 seconds, so the user is not asked.
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_TRUE(calls.has("UploadSplitFile Local_1234.doc false"));
    EXPECT_TRUE(calls.has("ImportNew /downloads/Local_5678.doc true"));
}

TEST_F(SplitFixture, NoAfterTheReplyHasComeStillSplits) {
    settings.secondsToWait = 0;
    holdGateOnPost();
    const auto post = state.onPostSplit;
    state.onPostSplit = [&] {
        post();
        // The id has come, but the gate stays held, so the wait still runs out and the question is
        // shown.
        state.nextSegmentID = 5678;
    };
    prompts.answer(7);
    queue.SplitCurrentDictation();
    // The queue looks for the reply again after the No: with an id present it carries on with the
    // split and cancels nothing.
    EXPECT_FALSE(calls.has("CancelSplitRequest Local_1234.doc"));
    EXPECT_TRUE(calls.has("ImportNew /downloads/Local_5678.doc true"));
}

TEST_F(SplitFixture, ARefusedSplitReturnsToTheDocument) {
    // A split point before the segment's start, and No.
    state.startOffset = 40000;
    // Offset 40000 lies behind the split point of 30000, which brings up a question; No leaves the
    // document open.
    prompts.answer(7);
    queue.SplitCurrentDictation();
    EXPECT_TRUE(calls.has("SetFocusOnDoc"));
    EXPECT_TRUE(document.loaded);
    EXPECT_FALSE(queue.Busy());
    // A record that forbids splitting.
    state.record->SetisSplitDictationAllowed(false);
    // Each refusal clears the flag, so it is set again before the next attempt.
    queue.SetBusy(true);
    queue.SplitCurrentDictation();
    // The box of the first attempt is still in the list, so only the last one is compared.
    EXPECT_EQ(boxTexts().last(), "Split dictation is not avaliable for this dictation");
    EXPECT_FALSE(queue.Busy());
    // Retry with no message: silent, through the failed-load handling only with a message.
    state.record->SetisSplitDictationAllowed(true);
    split().Action = SplitAction::Retry;
    // Forgets the boxes of the two attempts before, so that an empty list speaks for the retry
    // alone.
    prompts.clear();
    queue.SetBusy(true);
    queue.SplitCurrentDictation();
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_FALSE(calls.has("HandleFailedLoad"));
    EXPECT_FALSE(queue.Busy());
}

TEST(SplitNotes, TheNextSegmentPathSwapsEveryIdAndTheNoteGivesMinutesAndSeconds) {
    editor::udtSplitSegment segment;
    segment.sDocPath = "/data/1234/Downloads/Local_1234.doc";
    segment.sCurrentID = "1234";
    segment.lNextSegmentID = 5678;
    // The id is replaced in the folder as well as in the file name.
    EXPECT_EQ(editor::clsQueue::NextSegmentPath(segment), "/data/5678/Downloads/Local_5678.doc");
    // Fractions of a second are dropped, so 59999 ms is 00:59, and minutes run on past the hour:
    // 3600000 ms is 60:00. The first value is 754 whole seconds, or 12 minutes and 34 seconds.
    for (const auto& [ms, text] : std::vector<std::pair<qint32, QString>>{{754321, "12:34"}, {59999, "00:59"}, {3600000, "60:00"}})
        EXPECT_TRUE(editor::clsQueue::SplitHoldNote(false, ms).contains("offset: " + text + ".  However"));
    // The first argument decides whether the note ends with the marker for the place of the split.
    EXPECT_FALSE(editor::clsQueue::SplitHoldNote(false, 0).contains("{{User attempted"));
    EXPECT_TRUE(editor::clsQueue::SplitHoldNote(true, 0).endsWith("this string: {{User attempted to split the document here}}"));
}

}  // namespace
}  // namespace queuetest
