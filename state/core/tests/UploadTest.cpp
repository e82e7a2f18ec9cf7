// Upload of a finished dictation: one request on the upload queue.
#include "SessionFixture.h"
#include "WorkInMode.h"

#include "requestserver/requests/clsParameter.h"

namespace QNMTState::testing {

namespace {

// A downloaded dictation as the cache holds it: its record file and its XRN file.
std::shared_ptr<ReqServer::clsUtteranceObject> cacheDictation(clsStateMain& state, testsupport::TempFolder& folder,
                                                              const QString& id, const QString& version = "1") {
    // The same version goes into the record file and into Add, since an upload finds the dictation
    // only while the two agree. A test can break the match by rewriting this file afterwards.
    folder.write("Downloads/Local_" + id + ".cfg",
                 ("<Row>\r\n    <documentVersion>" + version + "</documentVersion>\r\n</Row>\r\n").toUtf8());
    folder.write("Downloads/Local_" + id + ".xrn", "xrn");
    // The id must be plain digits: toInt gives 0 for anything else, and the record would no longer
    // fit its file names.
    return state.CurrentDownloadCollection()->Add(id.toInt(), 1, QStringLiteral("0"),
                                                  folder.file("Downloads/Local_" + id + ".cfg"), version);
}

}  // namespace

TEST_F(Session, AFinishedDictationIsUploadedAndCheckedIn) {
    initWithBatchLogin();
    tick(3);
    // Without a lock to begin with, the empty owner at the end would prove nothing about the
    // check-in.
    server->data().setLock(QStringLiteral("4711"), kLogin);
    auto record = cacheDictation(*state, folder, QStringLiteral("4711"));

    state->UploadSingleFile(state->DownloadPath() + QStringLiteral("/Local_4711.doc"), false);
    EXPECT_EQ(record->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_UPLOAD_POSTED);
    const auto request = state->Server(DBRQUEUE::qUploadPriority)->DatabaseRequests()->Item(QStringLiteral("UDBR00001"));
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->CompletionAction(), QNC_COMPLETION_ACTION::CA_LISTVIEWUPLOAD);
    EXPECT_FALSE(request->Discardable());
    // This is the Normal-mode value for an ungraded, unlinked dictation, the first row of the
    // table in the next test.
    EXPECT_EQ(request->GenericRequests()->Item(1)->Parameters()->Item(QStringLiteral("UploadFlags"))->ParmValue(),
              QStringLiteral("3"));

    tick(5);
    EXPECT_EQ(runner->sent.filter(QStringLiteral("UDBR00001")),
              (QStringList{QStringLiteral("UDBR00001:203"), QStringLiteral("UDBR00001:201")}));
    const auto entries = server->log().entries();
    // Guards the fixed indexes below. Entry 0 is a request from before the upload, so the upload
    // is entry 1 and its check-in entry 2.
    ASSERT_GE(entries.size(), 3);
    EXPECT_EQ(entries[1].requestNumber, 203);
    EXPECT_EQ(entries[2].requestNumber, 201);
    EXPECT_EQ(entries[2].field(QStringLiteral("operation")), QStringLiteral("2"));
    EXPECT_EQ(server->data().lockOwner(QStringLiteral("4711")), QString());
    EXPECT_EQ(state->DBRCActions()->Count(), 0);
}

// Walks a table of work modes and checks how many actions an upload takes and which flags it
// sends. It then looks at the check-in and check-out choices through the same record. Nothing is
// posted: the methods are asked directly, and the record and mode are changed between calls.
TEST_F(Session, TheActionsAndFlagsFollowTheModeTheGradeAndTheLink) {
    initWithBatchLogin();
    auto record = cacheDictation(*state, folder, QStringLiteral("12"));
    struct Case {
        WorkQueueModeType mode;
        bool graded, linked;
        int actions;
        const char* flags;
    } cases[] = {
        {WorkQueueModeType::Normal, false, false, 2, "3"},
        {WorkQueueModeType::MTReviewOriginal, false, false, 3, "4"},
        {WorkQueueModeType::MTReviewCurrent, false, true, 2, "4"},
        {WorkQueueModeType::RDR, true, false, 3, "4"},
        {WorkQueueModeType::RDR, true, true, 2, "4"},
        {WorkQueueModeType::PendingListReview, true, false, 2, "3"},  // MT review not enabled
    };
    // One record serves all rows, so both mode and grade are set anew each time. For RDR and
    // graded, the unlinked row gives 3 actions and the linked row 2, with flags "4" in both.
    for (const Case& c : cases) {
        workIn(*state, c.mode);
        record->SetIsVersionGraded(c.graded);
        EXPECT_EQ(qint32(state->UploadActions(*record, c.linked).size()), c.actions) << int(c.mode);
        EXPECT_EQ(state->UploadFlagsParameterValue(c.graded, c.linked), QLatin1String(c.flags)) << int(c.mode);
    }
    // The hold note turns the check-in into one with pending. It stays set for the rest of the
    // test, which is why the action list checked below ends in DBR_CHECKINWITHPENDING.
    record->SetRetainHoldNote(true);
    EXPECT_EQ(state->UploadSourceControlAction(*record), DBR_REQUEST_TYPE::DBR_CHECKINWITHPENDING);

    // A transcription downloaded without its lock is checked out by its upload first.
    record->SetIsVersionGraded(false);
    // Works out the actions afresh on each call, so it follows the status and mode set just
    // before. front() needs a non-empty list.
    const auto first = [&] { return DBR_REQUEST_TYPE(state->UploadActions(*record, false).front()); };
    workIn(*state, WorkQueueModeType::Normal);
    record->SetStatus(QStringLiteral("Downloaded for Standard Transcription"));
    EXPECT_EQ(state->UploadActions(*record, false),
              (ReqServer::ActionList{qint32(DBR_REQUEST_TYPE::DBR_CHECKOUT), qint32(DBR_REQUEST_TYPE::DBR_UPLOAD),
                                     qint32(DBR_REQUEST_TYPE::DBR_CHECKINWITHPENDING)}));
    record->SetStatus(QStringLiteral("Downloaded and Checked out for Standard Transcription"));
    EXPECT_EQ(first(), DBR_REQUEST_TYPE::DBR_UPLOAD);
    // Back to the status that called for a check-out in Normal mode, so the mode is the one thing
    // that differs when the upload comes first here.
    record->SetStatus(QStringLiteral("Downloaded for Standard Transcription"));
    workIn(*state, WorkQueueModeType::PendingListReview);
    EXPECT_EQ(first(), DBR_REQUEST_TYPE::DBR_UPLOAD) << "the review modes keep their own locks";
}

TEST_F(Session, NothingIsPostedForADictationNotCachedOrAnUngradedReview) {
    initWithBatchLogin();
    cacheDictation(*state, folder, QStringLiteral("12"), QStringLiteral("2"));
    // Rewrites the record file to version 3 while the collection still holds 12 under version 2,
    // so the lookup finds no match.
    folder.write("Downloads/Local_12.cfg", "<Row>\r\n    <documentVersion>3</documentVersion>\r\n</Row>\r\n");
    prompts.answer(1);
    state->UploadSingleFile(QStringLiteral("Local_12.doc"), false);  // cached under another version
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown().front().text.startsWith(
        QStringLiteral("Internal error: unable to upload Local_12.doc. It isn't in the collection of downloaded files.")));

    cacheDictation(*state, folder, QStringLiteral("13"));
    // Dictation 13 is cached correctly, so its ungraded state in RDR mode is what holds it back.
    // The prompt count stays at 1: this refusal shows no box through the recorded prompts.
    workIn(*state, WorkQueueModeType::RDR);
    state->UploadSingleFile(QStringLiteral("Local_13.doc"), false);
    EXPECT_EQ(state->Server(DBRQUEUE::qUploadPriority)->DatabaseRequests()->Count(), 0);
    EXPECT_EQ(prompts.shown().size(), 1u);
}

// Passes a null dictation in each mode. Outside the pending list the answer is true without a look
// at it or a prompt, so those uploads go ahead. In the pending list the missing dictation gives a
// message and false.
TEST_F(Session, OnlyThePendingListReviewAsksAboutThePendingStatusAndNeedsADictation) {
    initWithBatchLogin();
    for (const WorkQueueModeType mode : {WorkQueueModeType::Normal, WorkQueueModeType::MTReviewOriginal}) {
        workIn(*state, mode);
        EXPECT_TRUE(state->ReviewPendingStatus(nullptr, false)) << int(mode);
    }
    EXPECT_TRUE(prompts.shown().empty());
    workIn(*state, WorkQueueModeType::PendingListReview);
    prompts.answer(1);
    EXPECT_FALSE(state->ReviewPendingStatus(nullptr, false)) << "nothing is loaded";
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown().front().text, QStringLiteral("No dictation is currently loaded."));
    EXPECT_EQ(prompts.shown().front().title, QStringLiteral("Quillon Client"));
}

// Takes the file's base name without directory and extension, then the part after its last
// underscore. "x_y_z_9.rtf" gives "9", the underscore in the directory "/a_b/" doesn't count, and
// a name with no underscore is returned whole. The method is static, so no session is needed.
TEST(UtteranceFromFileName, TakesWhatFollowsTheLastUnderscore) {
    EXPECT_EQ(clsStateMain::sfnUtteranceFromFileName(QStringLiteral("/a_b/Local_4711.doc")), QStringLiteral("4711"));
    EXPECT_EQ(clsStateMain::sfnUtteranceFromFileName(QStringLiteral("4711.doc")), QStringLiteral("4711"));
    EXPECT_EQ(clsStateMain::sfnUtteranceFromFileName(QStringLiteral("x_y_z_9.rtf")), QStringLiteral("9"));
}

}  // namespace QNMTState::testing
