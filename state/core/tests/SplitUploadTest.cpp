// Upload of a split segment against the development servlet: it goes up on the upload
// queue as a split, whatever the high-priority flag says, and the failures are the user's to see.
#include "SessionFixture.h"
#include "WorkInMode.h"

#include "requestserver/record/clsUtterances.h"
#include "state/settings/clsConsoleSettings.h"
#include "state/settings/clsSettings.h"

#include <QFile>

namespace QNMTState::testing {

namespace {

// Drives UploadSplitFile from a cached segment to the state it leaves behind. The constructor logs
// in, loads the options and gives this login the servlet's lock on 4711, so a test can tell a
// check-in (lock owner empty) from a failed one (lock still held). A test then caches the segment,
// posts the upload and looks at the queue before transfers run, because a finished request leaves
// nothing there to inspect. Running transfers until idle() carries the request to the servlet. The
// lock, the .xrn file and the recorded prompts then show the outcome.
class SplitUpload : public Session {
protected:
    SplitUpload() {
        initWithBatchLogin();
        tick(3);
        state->InitializeOptions();
        server->data().setLock(QStringLiteral("4711"), kLogin);
    }
    // The first segment as the editor leaves it: its record file, saved transcription and cache entry.
    std::shared_ptr<ReqServer::clsUtteranceObject> cacheSegment() {
        // The version in the record file must equal the "1" passed to Add below. A dictation
        // cached under another version than its record file names is treated as not being in the
        // collection.
        folder.write("Downloads/Local_4711.cfg", "<Row>\r\n    <documentVersion>1</documentVersion>\r\n</Row>\r\n");
        folder.write("Downloads/Local_4711.xrn", "<xrn>first segment</xrn>");
        return state->CurrentDownloadCollection()->Add(4711, 1, QStringLiteral("0"), appFile("Downloads/Local_4711.cfg"),
                                                       QStringLiteral("1"));
    }
    // Names the segment by its .doc path, though cacheSegment writes no .doc file. The number
    // after the underscore is what ties the path to the cached record.
    QString document() const { return state->DownloadPath() + QStringLiteral("/Local_4711.doc"); }
    qint32 posted(DBRQUEUE queue) const { return state->Server(queue)->DatabaseRequests()->Count(); }
    // Counts the upload requests alone, where posted() counts whatever is on the queue. Each
    // comparison adds 0 or 1.
    qint32 uploadsPosted() const {
        qint32 uploads = 0;
        for (const auto& request : state->Server(DBRQUEUE::qUploadPriority)->DatabaseRequests()->NewEnum())
            uploads += request->CompletionAction() == QNC_COMPLETION_ACTION::CA_LISTVIEWUPLOAD;
        return uploads;
    }
    // Says that no posted action is outstanding, whether it succeeded or failed, so a test still
    // has to check the outcome itself.
    bool idle() const { return state->DBRCActions()->Count() == 0; }
};

TEST_F(SplitUpload, TheSegmentGoesUpOnTheUploadQueueWithoutProgressWhateverThePriority) {
    auto record = cacheSegment();
    // The flag is true here, so the empty high-priority queue below shows that it doesn't steer a
    // split to another queue.
    state->UploadSplitFile(document(), true);
    EXPECT_EQ(record->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_UPLOAD_POSTED);
    EXPECT_EQ(posted(DBRQUEUE::qHighPriority), 0);
    ASSERT_EQ(posted(DBRQUEUE::qUploadPriority), 1);
    const auto request = state->Server(DBRQUEUE::qUploadPriority)->DatabaseRequests()->Item(QStringLiteral("UDBR00001"));
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->CompletionAction(), QNC_COMPLETION_ACTION::CA_LISTVIEWUPLOAD);
    EXPECT_FALSE(request->ShowProgress());

    ASSERT_TRUE(runTransfersUntil([&] { return idle(); }));
    // Upload (203) has to come before check-in (201), because the check-in is what gives up the
    // lock tested next.
    EXPECT_EQ(runner->sent.filter(QStringLiteral("UDBR00001")),
              (QStringList{QStringLiteral("UDBR00001:203"), QStringLiteral("UDBR00001:201")}));
    EXPECT_EQ(server->data().lockOwner(QStringLiteral("4711")), QString());
    EXPECT_FALSE(QFile::exists(appFile("Downloads/Local_4711.xrn"))) << "uploaded, the segment leaves the machine";
    EXPECT_TRUE(prompts.shown().empty());
}

// A whole dictation of the pending list would be prompted for here; a segment is not.
TEST_F(SplitUpload, APendingListSegmentGoesWithoutTheUploadPrompt) {
    cacheSegment();
    workIn(*state, WorkQueueModeType::PendingListReview);
    state->AppConsoleSettings()->setPendingReasonInterface(PendingReasonInterfaceType::v10Interface);
    state->Options()->setXPLMPromptOnUpload(true);
    state->UploadSplitFile(document(), false);
    // The text after << is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(prompts.shown().empty()) << prompts.shown().front().text.toStdString();
    EXPECT_EQ(uploadsPosted(), 1);
    // The uploaded dictation is also remembered for pending mode, under "U" plus its number and
    // under its version.
    EXPECT_NE(state->UploadedPendingModeUtterances()->Item(QStringLiteral("U4711"), QStringLiteral("1")), nullptr);
}

TEST_F(SplitUpload, NothingGoesForAnUnknownFileOrAMissingTranscription) {
    // The answer is set before the call because the box comes up inside UploadSplitFile, with no
    // transfer run in between.
    prompts.answer(1);
    state->UploadSplitFile(state->DownloadPath() + QStringLiteral("/Local_999.doc"), false);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown().back().text.startsWith(QStringLiteral("Internal error: unable to upload ") +
                                                       state->DownloadPath() +
                                                       QStringLiteral("/Local_999.doc. It isn't in the collection")));

    // Saved without its transcription: the user is told and nothing goes up.
    auto record = cacheSegment();
    // The record stays in the collection, so the upload gets past the lookup that stopped
    // Local_999 and stops at the absent transcription instead.
    QFile::remove(appFile("Downloads/Local_4711.xrn"));
    prompts.answer(1);
    state->UploadSplitFile(document(), false);
    // Prompts add up over the test, so this is the second box, after the one for Local_999.
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_TRUE(prompts.shown().back().text.contains(QStringLiteral("unable to upload dictation 4711")));
    EXPECT_EQ(uploadsPosted(), 0);
    EXPECT_NE(record->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_UPLOAD_POSTED);
}

TEST_F(SplitUpload, ARefusedUploadIsShownAndTheSegmentStays) {
    cacheSegment();
    devserver::Fault refusal;
    refusal.kind = devserver::Fault::Kind::Status;
    // The fault is tied to request 203, the upload itself. The 201 after it must then not happen,
    // which the lock still held by this login proves at the end.
    server->faults().add(203, refusal);
    prompts.answer(1);
    state->UploadSplitFile(document(), false);
    ASSERT_TRUE(runTransfersUntil([&] { return idle(); }));
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown().front().text.startsWith(
        QStringLiteral("An error has occurred while attempting to upload dictation 4711.")))
        << prompts.shown().front().text.toStdString();
    EXPECT_TRUE(QFile::exists(appFile("Downloads/Local_4711.xrn")));
    EXPECT_EQ(server->data().lockOwner(QStringLiteral("4711")), kLogin) << "not checked in";
}

}  // namespace

}  // namespace QNMTState::testing
